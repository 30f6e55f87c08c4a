// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Random.h"
#include "game/learning/LearnerModel.h"

#include <unordered_map>
#include <optional>
#include <vector>

namespace Numora::Learning {

// Chooses the tasks of one training session, one at a time, out of the facts it may bring
// in (the current stage's, then the later stages', in path order: FactsFrom) and the facts
// of the stages passed before (reviews). Every task is one fact:
// 1. a fact missed earlier in the session comes back 2 to 4 tasks later;
// 2. else, while the session's budget of new facts lasts (and fewer than newWhenDueBelow
//    facts are due: off by default), one of the next three facts never answered yet;
// 3. else a due fact, one predicted below 0.9 within 3 s by the time of the next session
//    (a day later: a fact is reviewed before it falls below, not after): of those, the one
//    whose expected success under its countdown is nearest the edge of what the player
//    knows;
// 4. else the weakest fact of all (only when the session is told to run its full length).
// A fact answered right is not due again in the same session: practice spaced over days
// holds far longer than the same practice massed in one sitting. Never the same fact twice
// in a row (unless it is the only one). The countdown of a fact
// runs from generous (10 s for a new fact) toward 3 s as its answers get fast: 2.5 times its
// typical time, kept within 3 to 10 s. Ties are broken by the engine's random source.
//
// The model must outlive the plan; tell the plan each answer after the model has learnt it.
class SessionPlan {
public:
    struct Config {
        int tasks = 20;
        double dueBelow = 0.9;
        // Below Math Garden's 0.75: the simulated learners of bench/learning (whose memory
        // follows Pavlik and Anderson's model, where practice at high activation decays
        // fast) needed a third fewer answers with reviews at 0.5 (bench/README.md).
        double edge = 0.5;
        double lookAheadHours = 24.0;
        // Up to 15 new facts a session, whatever is due: holding new facts back while many
        // are due kept the learners on few facts reviewed often, which they kept worst.
        int newPerSession = 15;
        int newWhenDueBelow = 1'000'000;
        int returnAfterMin = 2;
        int returnAfterMax = 4;
        double fluentSeconds = 3.0;
        double generousSeconds = 10.0;
        double countdownPerTypical = 2.5;
        InputKind input = InputKind::CHOSEN;
        bool stopWhenNothingLeft = true;
        // Even then, this many tasks: the model keeps hearing how the weakest facts fare.
        int minTasks = 5;
    };

    // Throws std::invalid_argument when there is no fact to train at all.
    SessionPlan(const LearnerModel& _model, const std::vector<Fact>& _stageFacts,
                const std::vector<Fact>& _reviewFacts, Millis _now, Engine::Random& _random);
    SessionPlan(const LearnerModel& _model, const std::vector<Fact>& _stageFacts,
                const std::vector<Fact>& _reviewFacts, Millis _now, Engine::Random& _random, Config _config);

    // All tasks asked, or (with stopWhenNothingLeft) nothing left worth asking today: no fact
    // due, none missed waiting to come back and no new fact to bring in.
    bool IsFinished() const;
    int Asked() const { return asked; }

    // The next task's fact (std::logic_error when the session is finished).
    Fact Next();
    double CountdownSeconds(const Fact& _fact) const;
    // The answer to the fact Next returned last, after the model has learnt from it.
    void Answered(bool _right, Millis _now);

    // Facts due (seen, below 0.9 within 3 s by the next session), kept current.
    int DueCount() const { return dueCount; }

private:
    struct Candidate {
        bool seen = false;
        bool waiting = false; // a new fact of the stage, not brought in yet
        bool due = false;
        bool reviewed = false; // answered right in this session: spaced to another day
        double fluent = 0.0; // P(right within 3 s, typed) at the next session
        double edge = 0.0;   // P(right within its countdown)
    };
    struct Return {
        Fact fact;
        int atTask = 0;
    };

    void Refresh(const Fact& _fact, Candidate& _candidate, Millis _now);

    const LearnerModel* model;
    Engine::Random* random;
    Config config;
    // Nodes stay put as the map grows: order points into it.
    std::unordered_map<Fact, Candidate, FactHash> candidates;
    // The candidates in a fixed order; a search starts at a random place in it, so ties go
    // to a random one of them.
    std::vector<std::pair<Fact, Candidate*>> order;
    int dueCount = 0;
    std::vector<Fact> unseen; // of the stage, in its order
    std::vector<Return> returns;
    std::optional<Fact> last;
    int asked = 0;
    int introduced = 0;
};

} // namespace Numora::Learning
