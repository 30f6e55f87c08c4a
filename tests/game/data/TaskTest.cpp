// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/AddExpression.h"
#include "game/data/ExpressionElement.h"
#include "game/data/Task.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Numora::Data {
namespace {

std::shared_ptr<const Expression> TwelvePlusSeven()
{
    return std::make_shared<AddExpression>(ExpressionTier::EASY, std::make_unique<ExpressionElement>(12),
                                           std::make_unique<ExpressionElement>(7));
}

const std::array<Answer, 4> ANSWERS{Answer(21), Answer(19), Answer(17), Answer(29)};

TEST(TaskTest, IsAnswerCorrectOnlyForTheValue)
{
    const Task task(TwelvePlusSeven(), ANSWERS, 8.0f);
    struct Case {
        std::int32_t answer;
        bool correct;
    };
    const Case cases[] = {{19, true}, {21, false}, {17, false}, {29, false}, {-19, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(task.IsAnswerCorrect(Answer(c.answer)), c.correct);
    }
}

TEST(TaskTest, HoldsWhatItWasGiven)
{
    const auto expression = TwelvePlusSeven();
    const Task task(expression, ANSWERS, 8.0f);
    EXPECT_EQ(&task.Expression(), expression.get());
    EXPECT_EQ(task.Answers(), ANSWERS);
    EXPECT_EQ(task.Time(), 8.0f);
}

TEST(TaskTest, WithoutATimeThereIsNoLimit)
{
    const Task task(TwelvePlusSeven(), ANSWERS);
    EXPECT_TRUE(std::isinf(task.Time()));
    EXPECT_GT(task.Time(), 0.0f);
}

TEST(TaskTest, CopiesShareTheTree)
{
    const Task task(TwelvePlusSeven(), ANSWERS, 5.0f);
    const Task copy = task;
    EXPECT_EQ(&copy.Expression(), &task.Expression());
    EXPECT_EQ(copy.Answers(), task.Answers());
}

TEST(TaskTest, NeedsAnExpression) { EXPECT_THROW(Task(nullptr, ANSWERS), std::invalid_argument); }

} // namespace
} // namespace Numora::Data
