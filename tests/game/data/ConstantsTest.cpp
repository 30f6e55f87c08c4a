#include "game/data/Constants.h"
#include "game/data/GameMode.h"

#include <gtest/gtest.h>

#include <string>

namespace Numora::Data {
namespace {

// The numbers are what the player record stores, and the order of the arrays is what the
// modes step through: both must stay as they are.
TEST(ConstantsTest, ArraysKeepTheirOrderAndNumbers)
{
    for (std::size_t i = 0; i < Constants::Operations.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(Constants::Operations[i]), i);
    }
    for (std::size_t i = 0; i < Constants::Tiers.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(Constants::Tiers[i]), i);
    }
    for (std::size_t i = 0; i < Constants::StatsTypes.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(Constants::StatsTypes[i]), i);
    }
    EXPECT_EQ(Constants::Operations.size(), 4u);
    EXPECT_EQ(Constants::Tiers.size(), 3u);
    EXPECT_EQ(Constants::StatsTypes.size(), 4u);
    EXPECT_EQ(Constants::Operations[2], Operation::MULTIPLICATION);
    EXPECT_EQ(Constants::Tiers[1], ExpressionTier::MEDIUM);
    EXPECT_EQ(Constants::StatsTypes[2], StatsType::PRACTICE_ANTIRECORD);
    EXPECT_EQ(static_cast<int>(GameMode::MARATHON), 2);
}

TEST(ConstantsTest, SettingsAreCompiledIn)
{
    EXPECT_NE(Constants::DEVELOPER_EMAIL.find('@'), std::string_view::npos);
    for (const auto link : {Constants::LINK_PRIVACY, Constants::LINK_TERMS, Constants::APP_STORE_LINK,
                            Constants::APP_STORE_GAMES_LINK}) {
        SCOPED_TRACE(std::string(link));
        EXPECT_EQ(link.substr(0, 8), "https://");
    }
}

TEST(ConstantsTest, NamesGoBothWays)
{
    for (const auto operation : Constants::Operations) {
        EXPECT_EQ(OperationFromName(OperationName(operation)), operation);
    }
    for (const auto tier : Constants::Tiers) {
        EXPECT_EQ(TierFromName(TierName(tier)), tier);
    }
    EXPECT_EQ(OperationName(Operation::DIVISION), "DIVISION");
    EXPECT_EQ(TierName(ExpressionTier::HIGH), "HIGH");
    EXPECT_FALSE(OperationFromName("addition"));
    EXPECT_FALSE(TierFromName("HARD"));
}

} // namespace
} // namespace Numora::Data
