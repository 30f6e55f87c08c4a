// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/culture/Culture.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Engine::Culture;
using Engine::SystemLanguage;

// Formats numbers, integers, plural categories and upper-case text, and compares the results with
// fixed strings for English and Russian side by side. Most tests take their two cultures straight
// from the language lookup below and walk a table, with a trace naming the failing row. The first
// test differs: it builds a runtime from options and then reads the current culture, so it covers
// the path from device language to active culture.
const Culture& English() { return Culture::ForLanguage(SystemLanguage::English); }
const Culture& Russian() { return Culture::ForLanguage(SystemLanguage::Russian); }

TEST(CultureTest, CurrentCultureFollowsTheDeviceLanguage)
{
    struct Case {
        SystemLanguage language;
        const char* id;
        const char* separator;
    };
    const Case cases[] = {
        {SystemLanguage::English, "en_US", "."},
        {SystemLanguage::Russian, "ru_RU", ","},
        {SystemLanguage::Other, "en_US", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Engine::Runtime::Options options;
        options.application.language = c.language;
        // Lives for one pass of the loop, so it is destroyed before the next case builds a runtime
        // with another language.
        Engine::Runtime runtime{options};
        EXPECT_EQ(Culture::Current().Id(), c.id);
        EXPECT_EQ(Culture::Current().DecimalSeparator(), c.separator);
    }
}

struct NumberCase {
    float value;
    const char* pattern;
    const char* english;
    const char* russian;
};

// Rounding starts from the shortest decimal that reads back as the same float, not from its exact
// binary value. So 4.35f, stored slightly low, still gives 4.4, and -1.25f moves away from zero to
// -1.3. A result that rounds to zero loses its minus sign, as -0.04f shows.
TEST(CultureTest, NumberPatternsRoundHalvesOfTheShortestDecimalAwayFromZero)
{
    const NumberCase cases[] = {
        {4.8f, "0.0", "4.8", "4,8"},
        {4.75f, "0.0", "4.8", "4,8"},
        {4.25f, "0.0", "4.3", "4,3"},
        // The float just below 4.35 still counts as 4.35.
        {4.35f, "0.0", "4.4", "4,4"},
        {0.05f, "0.0", "0.1", "0,1"},
        {12.0f, "0.0", "12.0", "12,0"},
        {0.0f, "0.0", "0.0", "0,0"},
        {-0.04f, "0.0", "0.0", "0,0"},
        {-1.25f, "0.0", "-1.3", "-1,3"},
        {59.5f, "0", "60", "60"},
        {0.4f, "0", "0", "0"},
        {-0.4f, "0", "0", "0"},
        {12345.0f, "0", "12345", "12345"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " of " + std::to_string(c.value));
        EXPECT_EQ(English().FormatNumber(c.value, c.pattern), c.english);
        EXPECT_EQ(Russian().FormatNumber(c.value, c.pattern), c.russian);
    }
    // These arguments are double literals, where the table holds floats. 1234.5 also shows that
    // the pattern "0" adds no thousands separator in Russian.
    EXPECT_EQ(English().FormatNumber(2.45, "0.0"), "2.5");
    EXPECT_EQ(Russian().FormatNumber(1234.5, "0"), "1235");
}

// Seven digits is the edge: 9999999 stays plain, 12345678 turns into 1.234568E+07. Small values
// switch between 0.0001 and 1E-05. The pair 1234567.5 and 1234568.5 both round up, which rounding
// to even would not do. The largest float ends in 823 because its exact value is rounded; its
// shortest decimal, 3.4028235E+38, would give 824.
TEST(CultureTest, GeneralFormatKeepsAtMostSevenSignificantDigits)
{
    const NumberCase cases[] = {
        {1.5f, "", "1.5", "1,5"},
        {0.1f, "", "0.1", "0,1"},
        {100.0f, "", "100", "100"},
        {-2.5f, "", "-2.5", "-2,5"},
        {1.0f / 3.0f, "", "0.3333333", "0,3333333"},
        {2.0f / 3.0f, "", "0.6666667", "0,6666667"},
        {1234567.0f, "", "1234567", "1234567"},
        {1234567.5f, "", "1234568", "1234568"},
        {1234568.5f, "", "1234569", "1234569"},
        {9999999.0f, "", "9999999", "9999999"},
        {12345678.0f, "", "1.234568E+07", "1,234568E+07"},
        {10000000.0f, "", "1E+07", "1E+07"},
        {0.0001f, "", "0.0001", "0,0001"},
        {0.00001f, "", "1E-05", "1E-05"},
        {-0.000012345f, "", "-1.2345E-05", "-1,2345E-05"},
        {std::numeric_limits<float>::max(), "", "3.402823E+38", "3,402823E+38"},
        {0.0f, "", "0", "0"},
        {-0.0f, "", "0", "0"},
        {std::numeric_limits<float>::quiet_NaN(), "", "NaN", "не\u00A0число"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.english);
        // The pattern column stays unused here, since the general format takes just the value.
        EXPECT_EQ(English().FormatGeneral(c.value), c.english);
        EXPECT_EQ(Russian().FormatGeneral(c.value), c.russian);
    }
}

TEST(CultureTest, IntegersAreDigitsWithoutGrouping)
{
    struct Case {
        std::int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-42, "-42"},
        {1234567, "1234567"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(English().FormatInt(c.value), c.text);
        EXPECT_EQ(Russian().FormatInt(c.value), c.text);
    }
}

// Russian looks at the last digits: 21 is "one" and 22 is "few", but 11 and 112 are "many" because
// endings 11 to 14 are exceptions. English has "one" for 1 alone.
TEST(CultureTest, PluralCategoriesFollowEachLanguage)
{
    struct Case {
        std::int64_t count;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {0, "other", "many"}, {1, "one", "one"},    {2, "other", "few"},  {4, "other", "few"},
        {5, "other", "many"}, {11, "other", "many"}, {21, "other", "one"}, {22, "other", "few"},
        {112, "other", "many"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(English().PluralCategory(c.count), c.english);
        EXPECT_EQ(Russian().PluralCategory(c.count), c.russian);
    }
}

TEST(CultureTest, UpperCasesByTheCulturesRules)
{
    EXPECT_EQ(Russian().ToUpper("привет, мир"), "ПРИВЕТ, МИР");
    EXPECT_EQ(Russian().ToUpper("Ёлка и quiz"), "ЁЛКА И QUIZ");
    EXPECT_EQ(English().ToUpper("practice"), "PRACTICE");
    // Upper-casing can lengthen the text: one ß becomes two letters, so mapping character by
    // character would not do.
    EXPECT_EQ(English().ToUpper("straße"), "STRASSE");
    // Turkish keeps the dot on the capital, so the result depends on the culture and not on the
    // letter alone.
    EXPECT_EQ(Culture("tr_TR").ToUpper("istanbul"), "İSTANBUL");
    EXPECT_EQ(English().ToUpper(""), "");
}

} // namespace
