// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/Answer.h"
#include "game/data/Expression.h"

#include <array>
#include <limits>
#include <memory>

namespace Numora::Data {

// One question: an expression tree, exactly four answer options and a time limit in
// seconds (infinity: no limit). Immutable; copies are cheap and share the tree, which
// nobody changes once the task exists.
class Task {
public:
    static constexpr int ANSWERS_COUNT = 4;

    // _expression must not be null.
    Task(std::shared_ptr<const Data::Expression> _expression, const std::array<Answer, ANSWERS_COUNT>& _answers,
         float _time = std::numeric_limits<float>::infinity());

    const Data::Expression& Expression() const { return *expression; }
    const std::array<Answer, ANSWERS_COUNT>& Answers() const { return answers; }
    float Time() const { return time; }
    // The same task against another time limit (a pace that gives more time).
    Task WithTime(float _time) const { return Task(expression, answers, _time); }

    // True when _answer is the value of the expression.
    bool IsAnswerCorrect(const Answer& _answer) const { return _answer.Value() == expression->Value(); }

private:
    std::shared_ptr<const Data::Expression> expression;
    std::array<Answer, ANSWERS_COUNT> answers;
    float time;
};

} // namespace Numora::Data
