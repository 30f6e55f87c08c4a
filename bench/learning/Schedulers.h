// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Random.h"
#include "game/learning/LearnerModel.h"
#include "game/learning/SessionPlan.h"
#include "game/learning/TrainingPath.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Numora::Bench {

// What the bench compares: something that picks the tasks of each day's session and hears
// how each went. Each works on the same path of stages.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual void StartSession(Learning::Millis _now) = 0;
    virtual bool SessionOver() const = 0;
    virtual Learning::Fact Next() = 0;
    virtual double CountdownSeconds(const Learning::Fact& _fact) const = 0;
    virtual void Answered(const Learning::Fact& _fact, bool _right, double _seconds, Learning::Millis _now) = 0;
};

// The baselines run with a generous countdown throughout (Practice has none at all).
constexpr double BASELINE_COUNTDOWN = 10.0;

// What Practice does: any fact of the current stage, uniformly. The next stage opens when
// every fact of this one was last answered right within 3 s; after the last stage, any fact.
class RandomScheduler final : public Scheduler {
public:
    RandomScheduler(const Learning::TrainingPath& _path, std::uint64_t _seed, int _sessionTasks);
    void StartSession(Learning::Millis _now) override;
    bool SessionOver() const override { return asked >= sessionTasks; }
    Learning::Fact Next() override;
    double CountdownSeconds(const Learning::Fact&) const override { return BASELINE_COUNTDOWN; }
    void Answered(const Learning::Fact& _fact, bool _right, double _seconds, Learning::Millis _now) override;

private:
    const std::vector<Learning::Fact>& Pool() const;

    const Learning::TrainingPath* path;
    Engine::Random random;
    std::size_t stage = 0;
    std::vector<Learning::Fact> all;
    std::map<Learning::Fact, bool> lastFluent;
    int sessionTasks;
    int asked = 0;
};

// Five Leitner boxes reviewed every 1, 2, 4, 8 and 16 days: a fact answered right within
// 3 s moves up a box, any other answer sends it back to the first. Each session takes the
// due facts, lowest box first, and fills what is left with up to ten new facts in the
// path's order (a session may be shorter: nothing else is due).
class LeitnerScheduler final : public Scheduler {
public:
    LeitnerScheduler(const Learning::TrainingPath& _path, int _sessionTasks);
    void StartSession(Learning::Millis _now) override;
    bool SessionOver() const override { return queue.empty(); }
    Learning::Fact Next() override;
    double CountdownSeconds(const Learning::Fact&) const override { return BASELINE_COUNTDOWN; }
    void Answered(const Learning::Fact& _fact, bool _right, double _seconds, Learning::Millis _now) override;

private:
    struct Card {
        int box = 1;
        std::int64_t dueDay = 0;
    };
    std::vector<Learning::Fact> fresh; // not introduced yet, in path order
    std::size_t nextFresh = 0;
    std::map<Learning::Fact, Card> cards;
    std::vector<Learning::Fact> queue;
    int sessionTasks;
    std::int64_t today = 0;
};

// Training: the learner model, the path's passing rule and the session plan.
class TrainingScheduler final : public Scheduler {
public:
    TrainingScheduler(const Learning::TrainingPath& _path, std::uint64_t _seed, int _sessionTasks);
    void StartSession(Learning::Millis _now) override;
    bool SessionOver() const override { return plan->IsFinished(); }
    Learning::Fact Next() override { return plan->Next(); }
    double CountdownSeconds(const Learning::Fact& _fact) const override { return plan->CountdownSeconds(_fact); }
    void Answered(const Learning::Fact& _fact, bool _right, double _seconds, Learning::Millis _now) override;

    // The model's prediction of the answer about to be given.
    double Predict(const Learning::Fact& _fact, Learning::Millis _now) const;

private:
    const Learning::TrainingPath* path;
    Engine::Random random;
    Learning::LearnerModel model;
    Learning::PathProgress progress;
    std::unique_ptr<Learning::SessionPlan> plan;
    int sessionTasks;
};

} // namespace Numora::Bench
