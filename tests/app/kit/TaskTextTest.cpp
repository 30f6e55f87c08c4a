// SPDX-License-Identifier: GPL-3.0-or-later
// Every played test picks its answers with this reader: a slip here makes them press the
// wrong button and fail far from the cause, or, worse, agree with a wrong game.
#include "TaskText.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Numora::App::Testing {
namespace {

TEST(TaskText, ReadsTheValueTheOperationsAndTheOutermostSign)
{
    struct Case {
        const char* text;
        int value;
        int operations;
        const char* topSign;
    };
    const Case cases[] = {
        {"7 + 5", 12, 1, "+"},
        {"12 - 3", 9, 1, "-"},
        {"6 × 7", 42, 1, "×"},
        {"56 ÷ 8", 7, 1, "÷"},
        {"(3 × 4) + 5", 17, 2, "+"},
        // Brackets on the right bind first: read left to right without them, 20 - 6 + 4 = 18.
        {"20 - (6 + 4)", 10, 2, "-"},
        {"(12 ÷ 4) × (2 + 5)", 21, 3, "×"},
        // Without brackets the signs go left to right: (10 - 4) - 3, not 10 - (4 - 3).
        {"10 - 4 - 3", 3, 2, "-"},
        {"(100 - 1) ÷ 9", 11, 2, "÷"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TaskValue(c.text), c.value);
        EXPECT_EQ(OperationsIn(c.text), c.operations);
        EXPECT_EQ(TopSign(c.text), c.topSign);
    }
}

TEST(TaskText, RefusesWhatIsNoTaskOfTheGame)
{
    for (const char* text : {"7 ÷ 2", "(3 + 4 5", "3 + 4)", "3 + 4 apples"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TaskValue(text), std::invalid_argument);
    }
    EXPECT_THROW(TopSign("42"), std::invalid_argument);
}

} // namespace
} // namespace Numora::App::Testing
