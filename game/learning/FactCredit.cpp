// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/learning/FactCredit.h"

namespace Numora::Learning {

std::vector<FactAnswer> CreditFacts(const TaskAnswer& _task)
{
    std::vector<FactAnswer> credited;
    if (_task.facts.empty()) {
        return credited;
    }
    const double share = 1.0 / static_cast<double>(_task.facts.size());
    credited.reserve(_task.facts.size());
    for (const Fact& fact : _task.facts) {
        FactAnswer answer;
        answer.fact = fact;
        answer.at = _task.at;
        answer.right = _task.right;
        answer.seconds = _task.seconds * share;
        if (_task.limitSeconds) {
            answer.limitSeconds = *_task.limitSeconds * share;
        }
        answer.input = _task.input;
        answer.weight = _task.right ? 1.0 : share;
        credited.push_back(answer);
    }
    return credited;
}

} // namespace Numora::Learning
