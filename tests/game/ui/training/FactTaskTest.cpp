// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/training/FactTask.h"
#include "tests/game/generators/SeededTest.h"

#include <set>

namespace Numora::UIControllers::Training {
namespace {

using Learning::Fact;

class FactTaskTest : public Generators::Testing::SeededTest {};

TEST_F(FactTaskTest, EveryFactBecomesItsOwnTaskWithFourDistinctAnswersOneOfThemRight)
{
    Generators::TaskGenerator generator;
    // Values the generators' tables serve and those below them (a fact of a custom set).
    const Fact facts[] = {
        {Data::Operation::MULTIPLICATION, 7, 8}, {Data::Operation::DIVISION, 56, 7}, {Data::Operation::ADDITION, 38, 47},
        {Data::Operation::SUBTRACTION, 13, 6},   {Data::Operation::SUBTRACTION, 5, 5}, {Data::Operation::DIVISION, 7, 7},
        {Data::Operation::SUBTRACTION, 3, 5},
    };
    for (const Fact& fact : facts) {
        SCOPED_TRACE(fact.Text());
        for (int draw = 0; draw < 20; ++draw) {
            const FactTask made = FactTask::Of(fact, 6.5f, generator);
            EXPECT_EQ(made.task.Expression().ToString(), fact.Text());
            EXPECT_EQ(made.task.Expression().Value(), fact.Value());
            EXPECT_FLOAT_EQ(made.task.Time(), 6.5f);
            EXPECT_EQ(made.levelConfig.Operation(), fact.operation);
            EXPECT_EQ(made.levelConfig.ExpressionsCount(), 1);
            std::set<std::int32_t> values;
            int right = 0;
            for (const Data::Answer& answer : made.task.Answers()) {
                values.insert(answer.Value());
                right += made.task.IsAnswerCorrect(answer) ? 1 : 0;
            }
            EXPECT_EQ(values.size(), 4u);
            EXPECT_EQ(right, 1);
        }
    }
}

} // namespace
} // namespace Numora::UIControllers::Training
