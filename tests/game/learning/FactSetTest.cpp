// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/learning/FactSet.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Numora::Data::Operation;
using Numora::Learning::Fact;
using Numora::Learning::FactSet;

TEST(FactSetTest, CodesParseToTheirCanonicalFormAndBack)
{
    struct Case {
        const char* code;
        const char* canonical;
        std::size_t facts;
        const char* described;
    };
    const Case cases[] = {
        {"a10", "a10", 45, "+ within 10"},
        {"s10", "s10", 45, "- within 10"},
        {"m3,9", "m3,9", 36, "× by 3, 9"},
        {"m9,3,3", "m3,9", 36, "× by 3, 9"},
        {"m6-9", "m6-9", 64, "× by 6–9"},
        {"m6,7,8,9", "m6-9", 64, "× by 6–9"},
        {"m2,5,10", "m2,5,10", 51, "× by 2, 5, 10"},
        {"d2,5,10", "d2,5,10", 30, "÷ by 2, 5, 10"},
        {"a20c", "a20c", 63, "+ within 20 across ten"},
        {"m3/a100", "a100/m3", 4950 + 19, "+ within 100, × by 3"},
        {"a10/a10", "a10", 45, "+ within 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::string why;
        const auto set = FactSet::Parse(c.code, &why);
        ASSERT_TRUE(set.has_value()) << why;
        EXPECT_EQ(set->Format(), c.canonical);
        EXPECT_EQ(FactSet::Parse(set->Format()), set);
        EXPECT_EQ(set->Describe(), c.described);
        const auto facts = set->Facts();
        EXPECT_EQ(facts.size(), c.facts);
        EXPECT_EQ(std::set<Fact>(facts.begin(), facts.end()).size(), facts.size()) << "a fact listed twice";
        for (const Fact& fact : facts) {
            EXPECT_TRUE(set->Contains(fact)) << fact.Text();
        }
    }
}

TEST(FactSetTest, MembershipFollowsTheRangesAndTables)
{
    const FactSet set = *FactSet::Parse("a20c/s20c/m3,9/d4");
    struct Case {
        Fact fact;
        bool in;
    };
    const Case cases[] = {
        {{Operation::ADDITION, 8, 5}, true},       {{Operation::ADDITION, 12, 5}, false}, // no carry
        {{Operation::ADDITION, 15, 6}, false},     // beyond 20
        {{Operation::SUBTRACTION, 13, 6}, true},   {{Operation::SUBTRACTION, 16, 3}, false}, // no borrow
        {{Operation::MULTIPLICATION, 9, 7}, true}, {{Operation::MULTIPLICATION, 7, 3}, true},
        {{Operation::MULTIPLICATION, 7, 8}, false}, {{Operation::MULTIPLICATION, 3, 11}, false},
        {{Operation::DIVISION, 36, 4}, true},      {{Operation::DIVISION, 36, 9}, false},
        {{Operation::DIVISION, 44, 4}, false}, // 11 is beyond the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fact.Text());
        EXPECT_EQ(set.Contains(c.fact), c.in);
    }
}

TEST(FactSetTest, BadCodesAreRefusedWithAReason)
{
    struct Case {
        const char* code;
        const char* reason; // a piece of the message
    };
    const Case cases[] = {
        {"", "empty"},          {"a", "limit"},          {"a1", "limit"},
        {"a201", "limit"},      {"a1000", "limit"},      {"a10x", "after"},
        {"x3", "neither"},      {"m", "tables"},         {"m0", "outside"},
        {"m13", "outside"},     {"m9-3", "go up"},       {"m3;4", "\";\""},
        {"m3,", "tables"},      {"a10/", "empty part"},  {"/a10", "empty part"},
        {"A10", "neither"},     {"a 10", "limit"},       {"m-3", "tables"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::string why;
        EXPECT_FALSE(FactSet::Parse(c.code, &why).has_value());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    EXPECT_FALSE(FactSet::Parse(std::string(300, 'a')).has_value());
}

// The group a fact of the fact map trains: its table, or the part of the map's set it is in.
TEST(FactSetTest, AFactsGroupIsItsTableOrItsPartOfTheContext)
{
    struct Case {
        const char* fact;
        const char* context;
        const char* group; // "" for none
    };
    const Case cases[] = {
        {"7 × 8", "m1-10", "m7"},     {"7 × 3", "m3,4", "m3"},      {"4 × 7", "m3,4", "m4"},
        {"7 × 11", "m1-10", "m11"},   {"9 × 6", "a10", "m9"},       {"56 ÷ 7", "d6-9", "d7"},
        {"7 + 5", "a10/a20c/s20c", "a20c"}, {"3 + 4", "a10/a20c", "a10"}, {"38 + 47", "m2", "a100"},
        {"13 - 6", "a20c/s20c", "s20c"}, {"0 + 5", "a10", ""},    {"250 - 1", "s20", ""},
        {"7 × 0", "m7", ""},          {"7 ÷ 0", "d7", ""},          {"13 × 13", "m1-12", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fact);
        const Fact fact = *Numora::Learning::ParseFact(c.fact);
        const auto group = FactSet::GroupOf(fact, *FactSet::Parse(c.context));
        EXPECT_EQ(group ? group->Format() : "", c.group);
        if (group) {
            EXPECT_TRUE(group->Contains(fact));
        }
    }
}

} // namespace
