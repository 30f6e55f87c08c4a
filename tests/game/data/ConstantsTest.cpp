// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/Constants.h"
#include "game/data/GameMode.h"

#include <gtest/gtest.h>

#include <string>

namespace Numora::Data {
namespace {

// Each address is left out (empty) or well-formed: the build refuses anything else.
TEST(ConstantsTest, SettingsAreEmptyOrWellFormed)
{
    const auto email = Constants::DEVELOPER_EMAIL;
    EXPECT_TRUE(email.empty() || email.find('@') != std::string_view::npos) << email;
    for (const auto link : {Constants::LINK_PRIVACY, Constants::LINK_TERMS, Constants::APP_STORE_LINK,
                            Constants::APP_STORE_GAMES_LINK}) {
        SCOPED_TRACE(std::string(link));
        EXPECT_TRUE(link.empty() || link.substr(0, 8) == "https://" || link.substr(0, 7) == "http://");
        EXPECT_EQ(link.find(".example"), std::string_view::npos) << "a placeholder address";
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
