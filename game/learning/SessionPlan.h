// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Random.h"
#include "game/learning/LearnerModel.h"

#include <map>
#include <optional>
#include <vector>

namespace Numora::Learning {

// Chooses the tasks of one training session, one at a time, out of the current stage's
// facts and the facts of the stages passed before (reviews). Every task is one fact:
// 1. a fact missed earlier in the session comes back 2 to 4 tasks later;
// 2. else, while few facts are being learnt (fewer than NEW_WHEN_DUE_BELOW due) and the
//    session's budget of new facts lasts, a fact of the stage never answered yet;
// 3. else a due fact, predicted below 0.9 within 3 s: of those, the one whose expected
//    success under its countdown is nearest 0.75 (the edge of what the player knows);
// 4. else the weakest fact of all.
// Never the same fact twice in a row (unless it is the only one). The countdown of a fact
// runs from generous (10 s for a new fact) toward 3 s as its answers get fast: 2.5 times its
// typical time, kept within 3 to 10 s. Ties are broken by the engine's random source.
//
// The model must outlive the plan; tell the plan each answer after the model has learnt it.
class SessionPlan {
public:
    struct Config {
        int tasks = 20;
        double dueBelow = 0.9;
        double edge = 0.75;
        int newPerSession = 8;
        int newWhenDueBelow = 4;
        int returnAfterMin = 2;
        int returnAfterMax = 4;
        double fluentSeconds = 3.0;
        double generousSeconds = 10.0;
        double countdownPerTypical = 2.5;
        InputKind input = InputKind::CHOSEN;
    };

    // Throws std::invalid_argument when there is no fact to train at all.
    SessionPlan(const LearnerModel& _model, const std::vector<Fact>& _stageFacts,
                const std::vector<Fact>& _reviewFacts, Millis _now, Engine::Random& _random);
    SessionPlan(const LearnerModel& _model, const std::vector<Fact>& _stageFacts,
                const std::vector<Fact>& _reviewFacts, Millis _now, Engine::Random& _random, Config _config);

    bool IsFinished() const { return asked >= config.tasks; }
    int Asked() const { return asked; }

    // The next task's fact (std::logic_error when the session is finished).
    Fact Next();
    double CountdownSeconds(const Fact& _fact) const;
    // The answer to the fact Next returned last, after the model has learnt from it.
    void Answered(bool _right, Millis _now);

    // Facts due now (seen, below 0.9 within 3 s), as counted at the start and kept current.
    int DueCount() const;

private:
    struct Candidate {
        bool seen = false;
        double fluent = 0.0; // P(right within 3 s, typed)
        double edge = 0.0;   // P(right within its countdown)
    };
    struct Return {
        Fact fact;
        int atTask = 0;
    };

    void Refresh(const Fact& _fact, Millis _now);
    double Jitter();

    const LearnerModel* model;
    Engine::Random* random;
    Config config;
    std::map<Fact, Candidate> candidates;
    std::vector<Fact> unseen; // of the stage, in its order
    std::vector<Return> returns;
    std::optional<Fact> last;
    int asked = 0;
    int introduced = 0;
};

} // namespace Numora::Learning
