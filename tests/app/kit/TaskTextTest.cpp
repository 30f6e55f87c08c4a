// SPDX-License-Identifier: GPL-3.0-or-later
// Every played test picks its answers with this reader: a slip here makes them press the
// wrong button and fail far from the cause, or, worse, agree with a wrong game.
#include "TaskText.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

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

// A driver's tree answer holding one task card and its four answers in a mode's area.
nlohmann::json TreeWithTask(const std::string& _task, const std::array<const char*, 4>& _answers)
{
    const std::string panel = "Canvas/SafeZone/quizUIC/taskPanel/";
    nlohmann::json nodes = nlohmann::json::array({{{"path", panel + "TaskCard/taskText"}, {"text", _task}}});
    for (std::size_t i = 0; i < _answers.size(); ++i) {
        nodes.push_back({{"path", panel + "buttons/" + std::to_string(i) + "/btnText"}, {"text", _answers[i]}});
    }
    return nodes;
}

TEST(TaskText, FindsTheButtonOfTheRightAnswerInATree)
{
    // Neighbours of the right value stand around it, as the game's wrong answers do.
    const nlohmann::json tree = TreeWithTask("(3 × 4) + 5", {"16", "18", "17", "15"});
    for (const char* area : {"Canvas/SafeZone/quizUIC", "Canvas/SafeZone/quizUIC/"}) {
        SCOPED_TRACE(area);
        EXPECT_EQ(RightAnswerIndex(tree, area), 2);
        EXPECT_EQ(RightAnswerButton(tree, area), "Canvas/SafeZone/quizUIC/taskPanel/buttons/2");
    }
    EXPECT_THROW(RightAnswerIndex(TreeWithTask("6 × 7", {"41", "43", "40", "44"}), "Canvas/SafeZone/quizUIC"),
                 std::runtime_error);
}

} // namespace
} // namespace Numora::App::Testing
