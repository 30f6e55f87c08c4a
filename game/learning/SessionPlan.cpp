// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/learning/SessionPlan.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Numora::Learning {

SessionPlan::SessionPlan(const LearnerModel& _model, const std::vector<Fact>& _stageFacts,
                         const std::vector<Fact>& _reviewFacts, Millis _now, Engine::Random& _random)
    : SessionPlan(_model, _stageFacts, _reviewFacts, _now, _random, Config{})
{
}

SessionPlan::SessionPlan(const LearnerModel& _model, const std::vector<Fact>& _stageFacts,
                         const std::vector<Fact>& _reviewFacts, Millis _now, Engine::Random& _random, Config _config)
    : model(&_model), random(&_random), config(_config)
{
    if (_stageFacts.empty() && _reviewFacts.empty()) {
        throw std::invalid_argument("A training session needs at least one fact");
    }
    for (const auto* list : {&_stageFacts, &_reviewFacts}) {
        for (const Fact& fact : *list) {
            if (candidates.contains(fact)) {
                continue;
            }
            candidates[fact];
            Refresh(fact, _now);
            if (!candidates[fact].seen && list == &_stageFacts) {
                unseen.push_back(fact);
            }
        }
    }
}

void SessionPlan::Refresh(const Fact& _fact, Millis _now)
{
    Candidate& candidate = candidates[_fact];
    candidate.seen = model->Find(_fact) != nullptr;
    const auto ahead = static_cast<Millis>(config.lookAheadHours * 3'600'000.0);
    candidate.fluent = model->Predict(_fact, _now + ahead, config.fluentSeconds, InputKind::TYPED);
    candidate.edge = model->Predict(_fact, _now, CountdownSeconds(_fact), config.input);
}

double SessionPlan::CountdownSeconds(const Fact& _fact) const
{
    if (model->Find(_fact) == nullptr) {
        return config.generousSeconds;
    }
    return std::clamp(config.countdownPerTypical * model->TypicalSeconds(_fact), config.fluentSeconds,
                      config.generousSeconds);
}

bool SessionPlan::IsFinished() const
{
    if (asked >= config.tasks) {
        return true;
    }
    if (!config.stopWhenNothingLeft || asked < config.minTasks || !returns.empty() || DueCount() > 0) {
        return false;
    }
    return unseen.empty() || introduced >= config.newPerSession;
}

double SessionPlan::Jitter() { return random->Range(0, 1000) * 1e-6; }

int SessionPlan::DueCount() const
{
    return static_cast<int>(std::count_if(candidates.begin(), candidates.end(), [&](const auto& _entry) {
        return _entry.second.seen && _entry.second.fluent < config.dueBelow;
    }));
}

Fact SessionPlan::Next()
{
    if (IsFinished()) {
        throw std::logic_error("The training session has asked all its tasks");
    }
    ++asked;
    auto differs = [&](const Fact& _fact) { return !last || *last != _fact || candidates.size() == 1; };
    auto choose = [&](const Fact& _fact) {
        last = _fact;
        return _fact;
    };

    // 1. A missed fact whose turn has come.
    for (auto it = returns.begin(); it != returns.end(); ++it) {
        if (it->atTask <= asked && differs(it->fact)) {
            const Fact fact = it->fact;
            returns.erase(it);
            return choose(fact);
        }
    }
    // 2. A new fact of the stage while few are being learnt.
    if (!unseen.empty() && introduced < config.newPerSession && DueCount() < config.newWhenDueBelow) {
        const auto index = static_cast<std::size_t>(random->Range(0, static_cast<int>(std::min<std::size_t>(3, unseen.size()))));
        const Fact fact = unseen[index];
        unseen.erase(unseen.begin() + static_cast<std::ptrdiff_t>(index));
        ++introduced;
        return choose(fact);
    }
    // 3. The due fact nearest the edge; 4. else the weakest.
    const Fact* best = nullptr;
    double bestScore = 0.0;
    bool bestDue = false;
    for (const auto& [fact, candidate] : candidates) {
        if (!differs(fact) || (!candidate.seen && std::find(unseen.begin(), unseen.end(), fact) != unseen.end())) {
            continue;
        }
        const bool due = candidate.seen && candidate.fluent < config.dueBelow;
        const double score = (due ? std::abs(candidate.edge - config.edge) : candidate.fluent) + Jitter();
        if (best == nullptr || (due && !bestDue) || (due == bestDue && score < bestScore)) {
            best = &fact;
            bestScore = score;
            bestDue = due;
        }
    }
    if (best == nullptr) {
        // Only unseen facts are left besides the last one: take a new one after all.
        const Fact fact = unseen.front();
        unseen.erase(unseen.begin());
        ++introduced;
        return choose(fact);
    }
    return choose(*best);
}

void SessionPlan::Answered(bool _right, Millis _now)
{
    if (!last) {
        throw std::logic_error("An answer reached the training session before its first task");
    }
    Refresh(*last, _now);
    const Fact fact = *last;
    returns.erase(std::remove_if(returns.begin(), returns.end(), [&](const Return& _r) { return _r.fact == fact; }),
                  returns.end());
    if (!_right) {
        returns.push_back({fact, asked + random->Range(config.returnAfterMin, config.returnAfterMax + 1)});
    }
}

} // namespace Numora::Learning
