// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/generators/TaskGenerator.h"

#include "engine/core/Random.h"

#include <stdexcept>
#include <string>

namespace Numora::Generators {

TaskGenerator::TaskGenerator() { corrections.reserve(12); }

Data::Task TaskGenerator::Generate(const ExpressionCombinator::Config& _config)
{
    corrections.clear();
    std::shared_ptr<const Data::Expression> expression = ExpressionCombinator::Generate(_config);
    const auto answers = CreateAnswers(expression->Value());
    return Data::Task(std::move(expression), answers, TimeFor(_config.LevelConfig()));
}

std::array<Data::Answer, Data::Task::ANSWERS_COUNT> TaskGenerator::CreateAnswers(std::int32_t _value)
{
    // Every fresh operation is worth 2 or more; below that a table could run out of
    // corrections that keep the answer positive.
    if (_value < 2) {
        throw std::invalid_argument("Task answers need a value of 2 or more, got " + std::to_string(_value));
    }
    corrections.clear();
    if (_value <= 9) {
        corrections.assign(Corrections1Digit.begin(), Corrections1Digit.end());
    } else if (_value <= 99) {
        corrections.assign(Corrections2Digits.begin(), Corrections2Digits.end());
    } else {
        corrections.assign(Corrections3Digits.begin(), Corrections3Digits.end());
    }

    std::array<Data::Answer, Data::Task::ANSWERS_COUNT> answers{Data::Answer(_value), Data::Answer(_value),
                                                                Data::Answer(_value), Data::Answer(_value)};
    const int rightPosition = Engine::Random::RangeOf(0, Data::Task::ANSWERS_COUNT);
    for (int i = 0; i < Data::Task::ANSWERS_COUNT; ++i) {
        if (i == rightPosition) {
            continue;
        }
        // A correction drawn and rejected is gone for this task too, which keeps the
        // answers distinct. Each table holds at least four positive entries, so this ends.
        std::int64_t answer = 0;
        do {
            const auto j = static_cast<std::size_t>(Engine::Random::RangeOf(0, static_cast<int>(corrections.size())));
            answer = std::int64_t{_value} + corrections[j];
            corrections.erase(corrections.begin() + static_cast<std::ptrdiff_t>(j));
        } while (answer <= 0);
        answers[static_cast<std::size_t>(i)] = Data::Answer(static_cast<std::int32_t>(answer));
    }
    return answers;
}

float TaskGenerator::TimeFor(const Data::LevelConfig& _levelConfig)
{
    const float tier = static_cast<float>(static_cast<std::int32_t>(_levelConfig.Tier()) + 1);
    return tier * 3.0f * static_cast<float>(_levelConfig.ExpressionsCount()) + 2.0f;
}

} // namespace Numora::Generators
