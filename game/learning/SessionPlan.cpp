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
    candidates.reserve(_stageFacts.size() + _reviewFacts.size());
    order.reserve(_stageFacts.size() + _reviewFacts.size());
    for (const auto* list : {&_stageFacts, &_reviewFacts}) {
        for (const Fact& fact : *list) {
            const auto [it, added] = candidates.try_emplace(fact);
            if (!added) {
                continue;
            }
            Refresh(fact, it->second, _now);
            order.emplace_back(fact, &it->second);
            if (!it->second.seen && list == &_stageFacts) {
                it->second.waiting = true;
                unseen.push_back(fact);
            }
        }
    }
}

void SessionPlan::Refresh(const Fact& _fact, Candidate& candidate, Millis _now)
{
    dueCount -= candidate.due ? 1 : 0;
    candidate.seen = model->Find(_fact) != nullptr;
    if (!candidate.seen) {
        // Never answered: not due, the weakest of all; no prediction needed (a session
        // holds every later stage's facts, most of them not met yet).
        candidate.fluent = 0.0;
        candidate.edge = 0.0;
        candidate.due = false;
        return;
    }
    const auto ahead = static_cast<Millis>(config.lookAheadHours * 3'600'000.0);
    candidate.fluent = model->Predict(_fact, _now + ahead, config.fluentSeconds, InputKind::TYPED);
    candidate.edge = model->Predict(_fact, _now, CountdownSeconds(_fact), config.input);
    candidate.due = candidate.seen && !candidate.reviewed && candidate.fluent < config.dueBelow;
    dueCount += candidate.due ? 1 : 0;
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
        candidates[fact].waiting = false;
        ++introduced;
        return choose(fact);
    }
    // 3. The due fact nearest the edge; 4. else the weakest.
    const Fact* best = nullptr;
    double bestScore = 0.0;
    bool bestDue = false;
    const auto start = static_cast<std::size_t>(random->Range(0, static_cast<int>(order.size())));
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto& [fact, candidate] = order[(start + k) % order.size()];
        if (candidate->waiting || !differs(fact)) {
            continue;
        }
        const double score = candidate->due ? std::abs(candidate->edge - config.edge) : candidate->fluent;
        if (best == nullptr || (candidate->due && !bestDue) || (candidate->due == bestDue && score < bestScore)) {
            best = &fact;
            bestScore = score;
            bestDue = candidate->due;
        }
    }
    if (best == nullptr) {
        // Only unseen facts are left besides the last one: take a new one after all.
        const Fact fact = unseen.front();
        unseen.erase(unseen.begin());
        candidates[fact].waiting = false;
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
    const Fact fact = *last;
    Candidate& candidate = candidates[fact];
    candidate.reviewed = _right;
    Refresh(fact, candidate, _now);
    returns.erase(std::remove_if(returns.begin(), returns.end(), [&](const Return& _r) { return _r.fact == fact; }),
                  returns.end());
    if (!_right) {
        returns.push_back({fact, asked + random->Range(config.returnAfterMin, config.returnAfterMax + 1)});
    }
}

} // namespace Numora::Learning
