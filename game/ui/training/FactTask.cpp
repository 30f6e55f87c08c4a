// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/training/FactTask.h"

#include "engine/core/Random.h"
#include "game/data/AddExpression.h"
#include "game/data/DivExpression.h"
#include "game/data/MultExpression.h"
#include "game/data/SubExpression.h"

#include <memory>
#include <utility>

namespace Numora::UIControllers::Training {

namespace {

std::shared_ptr<const Data::Expression> ExpressionOf(const Learning::Fact& _fact)
{
    constexpr auto tier = Data::ExpressionTier::EASY;
    switch (_fact.operation) {
    case Data::Operation::ADDITION: return std::make_shared<Data::AddExpression>(tier, _fact.left, _fact.right);
    case Data::Operation::SUBTRACTION: return std::make_shared<Data::SubExpression>(tier, _fact.left, _fact.right);
    case Data::Operation::MULTIPLICATION: return std::make_shared<Data::MultExpression>(tier, _fact.left, _fact.right);
    case Data::Operation::DIVISION: return std::make_shared<Data::DivExpression>(tier, _fact.left, _fact.right);
    }
    return std::make_shared<Data::AddExpression>(tier, _fact.left, _fact.right);
}

std::array<Data::Answer, Data::Task::ANSWERS_COUNT> SmallAnswers(std::int32_t _value)
{
    // 0 to 3, or _value - 1 to _value + 2 for a negative value; the right one anywhere.
    const std::int32_t first = _value >= 0 ? 0 : _value - 1;
    std::array<Data::Answer, Data::Task::ANSWERS_COUNT> answers{Data::Answer(first), Data::Answer(first + 1),
                                                                Data::Answer(first + 2), Data::Answer(first + 3)};
    const int swapWith = Engine::Random::RangeOf(0, Data::Task::ANSWERS_COUNT);
    const auto right = static_cast<std::size_t>(_value - first);
    std::swap(answers[right], answers[static_cast<std::size_t>(swapWith)]);
    return answers;
}

} // namespace

FactTask FactTask::Of(const Learning::Fact& _fact, float _seconds, Generators::TaskGenerator& _generator)
{
    std::shared_ptr<const Data::Expression> expression = ExpressionOf(_fact);
    const std::int32_t value = expression->Value();
    const auto answers = value >= 2 ? _generator.CreateAnswers(value) : SmallAnswers(value);
    return {Data::Task(std::move(expression), answers, _seconds),
            Data::LevelConfig(_fact.operation, Data::ExpressionTier::EASY, 1)};
}

FactTask FactTask::TwoOperations(int _index, Generators::TaskGenerator& _generator)
{
    constexpr std::array<Data::ExpressionTier, 3> TIERS = {Data::ExpressionTier::EASY, Data::ExpressionTier::MEDIUM,
                                                           Data::ExpressionTier::HIGH};
    const auto operation = static_cast<Data::Operation>(Engine::Random::RangeOf(0, 4));
    const Data::LevelConfig level(operation, TIERS[static_cast<std::size_t>(_index) % TIERS.size()], 2);
    Data::Task task = _generator.Generate(Generators::ExpressionCombinator::Config(level, true));
    return {std::move(task), level};
}

std::vector<Learning::Fact> FactTask::Facts() const { return Learning::FactsOfTask(task.Expression().ToString()); }

} // namespace Numora::UIControllers::Training
