// SPDX-License-Identifier: GPL-3.0-or-later
// The server's reading of the game's set codes and fact texts, and the join codes.
#include "server/class/ClassFact.h"
#include "server/class/ClassTime.h"
#include "server/class/Csv.h"
#include "server/class/Secrets.h"
#include "game/learning/FactSet.h"

#include <gtest/gtest.h>

#include <set>

namespace Numora::Server::Tests {

// Checks the server's small readers and writers as plain functions, with no server or database
// behind them. Set codes go through Canonical and Facts, fact texts through ClassFact::Parse and
// Text, and the results are compared with fixed strings and with the game's own FactSet. The
// remaining tests cover join codes, school years and CSV. No state passes from one test to the
// next.
TEST(ClassFactTest, SetCodesAreReadInTheGamesGrammarAndStoredCanonical)
{
    // Parts are sorted and merged: 6,7,8,9 shortens to 6-9, a run of two such as 1,2 keeps its
    // comma, and m3/m3 collapses to m3.
    const std::pair<const char*, const char*> valid[] = {
        {"m3,9", "m3,9"},         {"m9,3", "m3,9"},     {"m6-9", "m6-9"},          {"m6,7,8,9", "m6-9"},
        {"m1,2", "m1,2"},         {"d2,5,10", "d2,5,10"}, {"a100", "a100"},        {"a20c", "a20c"},
        {"m3/a10/s20c", "a10/s20c/m3"}, {"m3/m3", "m3"}, {"s10/a10", "a10/s10"},
    };
    for (const auto& [code, canonical] : valid) {
        EXPECT_EQ(SetCode::Canonical(code), canonical) << code;
    }
    for (const char* code : {"", "m", "m13", "m0", "m9-3", "a1", "a201", "A10", "m3,", "m3 ", "x5", "a10/", "m3,9x",
                             "m0012"}) {
        std::string why;
        EXPECT_EQ(SetCode::Canonical(code, &why), std::nullopt) << code;
        EXPECT_FALSE(why.empty()) << code;
    }
    // Both orders count as facts: 3 × 1 to 3 × 10 and 1 × 3 to 10 × 3 make 20, less the shared 3 ×
    // 3.
    EXPECT_EQ(SetCode::Facts("m3").size(), 19u) << "3 × 3 once";
    EXPECT_EQ(SetCode::Facts("d2").front().Text(), "2 ÷ 2");
    EXPECT_EQ(SetCode::Facts("a20c").size(), 63u);
}

// The server reads set codes with a grammar of its own (it does not link the game); both
// readers must agree on every code the teacher's page or the game may send.
TEST(ClassFactTest, TheServerAndTheGameReadEverySetCodeAlike)
{
    for (const char* code : {"m3,9", "m9,3", "m6-9", "m6,7,8,9", "m1,2", "d2,5,10", "a100", "a20c", "s20c", "a10/s10",
                             "m3/a10/s20c", "m3/m3", "m1-12", "d12", "a200", "a2", "s2", "", "m", "m13", "m0", "m9-3",
                             "a1", "a201", "A10", "m3,", "m3 ", "x5", "a10/", "m3,9x", "m0012"}) {
        SCOPED_TRACE(code);
        const auto server = SetCode::Canonical(code);
        const auto game = Learning::FactSet::Parse(code);
        // Refused codes are compared too: both readers must refuse, or neither. A mismatch stops
        // the test here, before either value is read.
        ASSERT_EQ(server.has_value(), game.has_value());
        if (!game) {
            continue;
        }
        EXPECT_EQ(*server, game->Format());
        std::vector<std::string> gameFacts;
        for (const Learning::Fact& fact : game->Facts()) {
            // The game's texts pass through the server's parser, so both lists hold the spaced
            // form, and a game text the server cannot read fails here. The lists must then match
            // in order as well as content.
            const auto read = ClassFact::Parse(fact.Text());
            ASSERT_TRUE(read) << fact.Text();
            gameFacts.push_back(read->Text());
        }
        std::vector<std::string> serverFacts;
        for (const ClassFact& fact : SetCode::Facts(code)) {
            serverFacts.push_back(fact.Text());
        }
        EXPECT_EQ(serverFacts, gameFacts);
    }
}

TEST(ClassFactTest, FactsReadTheGamesTextAndWriteTheSpacedForm)
{
    const std::pair<const char*, const char*> valid[] = {
        {"7 × 8", "7 × 8"}, {"56÷7", "56 ÷ 7"}, {" 38 +47 ", "38 + 47"}, {"13 - 6", "13 - 6"}, {"0 × 10000", "0 × 10000"}};
    for (const auto& [text, shown] : valid) {
        const auto fact = ClassFact::Parse(text);
        ASSERT_TRUE(fact) << text;
        EXPECT_EQ(fact->Text(), shown);
    }
    // Operands run up to 10000, so 10001 is refused, and so are the letter x and the asterisk as
    // signs.
    for (const char* text : {"7 x 8", "7 ×", "× 8", "-1 + 2", "7 × 10001", "7 × 8 × 2", "7 * 8", "", "99999999999 + 1"}) {
        EXPECT_EQ(ClassFact::Parse(text), std::nullopt) << text;
    }
}

TEST(ClassFactTest, JoinCodesAvoidLookAlikesAndAreReadAsTyped)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string code = Secrets::NewJoinCode();
        ASSERT_EQ(code.size(), 8u);
        EXPECT_EQ(code.find_first_of("01OIL"), std::string::npos) << code;
        seen.insert(code);
    }
    // The set drops repeats, so 200 entries mean no code came twice.
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(Secrets::NormalJoinCode("abcd-efgh"), "ABCDEFGH");
    EXPECT_EQ(Secrets::NormalJoinCode(" ABCD EFGH "), "ABCDEFGH");
    EXPECT_EQ(Secrets::NormalJoinCode("ABCDEFG0"), std::nullopt) << "0 is not in the alphabet";
    EXPECT_EQ(Secrets::NormalJoinCode("ABCDEFG"), std::nullopt);
}

TEST(ClassFactTest, SchoolYearsStartTheDayAfterTheirEnd)
{
    using namespace std::chrono;
    const auto at = [](const char* _text) { return ClassTime::ParseMoment(_text).value(); };
    const month_day end = July / 31;
    EXPECT_EQ(ClassTime::SchoolYearStart(at("2027-08-01T00:30:00Z"), end), at("2027-08-01T00:00:00Z"));
    // One second before 1 August still belongs to the year that began in 2026.
    EXPECT_EQ(ClassTime::SchoolYearStart(at("2027-07-31T23:59:59Z"), end), at("2026-08-01T00:00:00Z"));
    EXPECT_EQ(ClassTime::SchoolYearStart(at("2027-01-10T08:00:00Z"), June / 30), at("2026-07-01T00:00:00Z"));
    // An end on 31 December rolls over to 1 January, so the start falls in the same calendar year.
    EXPECT_EQ(ClassTime::SchoolYearStart(at("2027-01-10T08:00:00Z"), December / 31), at("2027-01-01T00:00:00Z"));
    EXPECT_EQ(ClassTime::ParseMonthDay("02-29"), std::nullopt);
    EXPECT_EQ(ClassTime::ParseMonthDay("7-31"), std::nullopt);
    EXPECT_EQ(ClassTime::ParseDay("2026-02-29"), std::nullopt);
}

TEST(ClassFactTest, CsvQuotesAndDisarmsFormulas)
{
    Csv csv;
    // Text starting with =, +, - or @ gets a leading apostrophe, so the text -2 becomes '-2 while
    // Csv::Number(-2) stays a bare number.
    csv.Row({"=1+1", "a,b", "say \"hi\"", "-2", Csv::Number(-2), "+x", "@y", "plain"});
    EXPECT_EQ(csv.Text(), "'=1+1,\"a,b\",\"say \"\"hi\"\"\",'-2,-2,'+x,'@y,plain\r\n");
}

} // namespace Numora::Server::Tests
