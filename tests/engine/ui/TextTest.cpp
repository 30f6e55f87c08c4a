// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// A hyphen becomes U+2212 when it has a space on both sides, or when it follows an opening bracket
// as the sign of a number. The hyphen inside "well-known" stays, while the spaced one after it
// changes.
TEST(TextTest, TheMathMinusChangesOnlyWhatIsDrawn)
{
    struct Case {
        const char* content;
        const char* drawn;
    };
    const Case cases[] = {
        {"7 - 2", "7 \u2212 2"},
        {"(12 - 3) - (40 - 25)", "(12 \u2212 3) \u2212 (40 \u2212 25)"},
        {"(-5) + 3", "(\u22125) + 3"},
        {"8 + (-12)", "8 + (\u221212)"},
        // Not an operation between spaces nor a negative number in brackets: kept.
        {"-5", "-5"},
        {"well-known - ok", "well-known \u2212 ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        Engine::Text text;
        text.SetContent(c.content);
        // The replacement is off until asked for.
        EXPECT_EQ(text.DrawnContent(), c.content);
        text.SetMathMinus(true);
        EXPECT_EQ(text.DrawnContent(), c.drawn);
        // The stored content must keep its plain hyphens.
        EXPECT_EQ(text.Content(), c.content);
        EXPECT_EQ(text.MakeDrawItem({0, 0, 100, 100}, 1.0f, 1.0f).text, c.drawn);
    }
}

} // namespace
