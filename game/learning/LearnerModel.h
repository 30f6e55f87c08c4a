// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/learning/Fact.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <optional>

namespace Numora::Learning {

// Milliseconds since the Unix epoch, UTC, as the history keeps them.
using Millis = std::int64_t;

// How the player gave the answer: picked out of four (a guess is right one time in four)
// or typed (a guess is never right).
enum class InputKind { CHOSEN, TYPED };

// One answer as evidence about one fact. A task of several operations gives one per fact
// with a weight below 1 (see FactCredit.h); a timed-out answer is a wrong one whose time
// is its limit.
struct FactAnswer {
    Fact fact;
    Millis at = 0;
    bool right = false;
    double seconds = 0.0;
    std::optional<double> limitSeconds; // none: no clock, any time counts
    InputKind input = InputKind::CHOSEN;
    double weight = 1.0;
};

// What the model knows of one fact.
struct FactState {
    double answers = 0.0;   // weighted
    double fastRight = 0.0; // right within the fluency time, weighted by how surely it was not a guess
    double slowRight = 0.0;
    double wrong = 0.0;
    Millis lastAt = 0;
    double meanLnSeconds = 0.0; // running mean of ln(response time) of its right answers
    bool timed = false;         // meanLnSeconds holds a value
    double offset = 0.0;        // how much easier (+) or harder (-) it is than the features say
};

// A player's memory of arithmetic facts: for each fact, the probability of a right answer
// within t seconds now.
//
// Form: a logistic memory model of the family of half-life regression (Settles & Meeder
// 2016) and DASH (Lindsey et al. 2014), with the response time as part of the outcome:
//     P(right within t) = g + (1 - g) · K · F(t)
//     K = σ(w · x + b_fact)        the chance that the fact is recalled now
//     F(t) = Φ((ln t - μ_fact) / σ) the chance that a recall takes at most t seconds
//     w · x = w0 + w1·ln(1 + fluent) + w2·ln(1 + slow) + w3·ln(1 + wrong) + w4·[never answered]
//             - D·L,   D = exp(d0 - d1·ln(1 + fluent)),  L = ln(1 + hours since the last answer)
// fluent, slow and wrong count the fact's right answers within 3 s, its slower right answers
// and its wrong ones. D is the rate of forgetting: always positive (recall only falls with
// time) and, with d1 kept at 0 or more, smaller for a fact answered fluently many times.
// With L the log of the time, the odds of recall fall as a power of the time since the
// last answer (for times well beyond an hour), the shape of forgetting found over hours to
// weeks (Wixted & Ebbesen 1991), not an exponential one. g is 1/4 for a chosen answer and
// 0 for a typed one. μ_fact is the running mean of ln(response time) of the fact's right
// answers (the player's own mean for a new fact); RT falls as a fact becomes automatic,
// which lowers μ.
//
// Learning: every answer first scores the prediction made before it, then takes one
// gradient step of the log loss on the shared weights w (the player's own learning and
// forgetting rates) and on the fact's b (its difficulty for this player), then counts the
// answer. A right pick among four counts as a right answer only as far as it was not a
// lucky guess: by P(recalled | right) = K·F / (K·F + (1 - K·F)·g).
//
// Why this form and not an Elo rating: an Elo or CAP rating (Klinkenberg et al. 2011)
// scores speed and accuracy well but has no forgetting, and FSRS's stability needs days
// between reviews to be estimated, while here most evidence comes within one session. The
// logistic form learns both from the same answers and stays calibrated. The scheduler's edge
// (the expected success of the reviews it picks) started at Math Garden's 0.75 and is now
// 0.5, as measured in bench/learning (SessionPlan.h).
//
// Pure logic: no clock, no randomness, no storage. Not thread-safe.
class LearnerModel {
public:
    // The starting point of every player; the weights then move with the player's answers.
    // No published fit applies to this form, so the starting values are set by hand: a new
    // fact is known about one time in four, one fluent answer puts it near 0.85 within the
    // session and near 0.6 a day later, each failure lowers the odds, a 3 s
    // answer is fluent, response times spread by about half their size (sd of ln 0.45).
    // They were then checked (not fitted) on the simulated learners of bench/learning,
    // whose memory follows a different model; the step sizes were chosen there so that a
    // player's weights settle within a few hundred answers.
    struct Parameters {
        double bias = 1.0;
        double fastRight = 1.2;
        double slowRight = 0.5;
        double wrong = -0.7;
        double newFact = -2.0;
        double decay = -0.6;      // d0: a fact answered once loses about four fifths of its odds in a day
        double decayFluent = 0.3; // d1
        // ln(seconds) of a first right answer before the player has given any, and the
        // spread of ln(response time) around a fact's mean (log-normal response times).
        double startLnSeconds = 1.5; // about 4.5 s
        double spreadLnSeconds = 0.45;
        double fluentSeconds = 3.0;
        double chosenGuess = 0.25;
        // Gradient step sizes: shared weights, a fact's offset; the running means' weights.
        double rate = 0.03;
        double factRate = 0.25;
        double timeRate = 0.35;
        double playerTimeRate = 0.05;
    };

    LearnerModel();
    explicit LearnerModel(Parameters _parameters);

    // Learns from one answer (answers come in time order).
    void Learn(const FactAnswer& _answer);

    // P(right within _seconds at _now). _seconds <= 0 or infinite: at any time.
    double Predict(const Fact& _fact, Millis _now, double _seconds, InputKind _input) const;
    // P(recalled at _now), whatever the time it takes.
    double Recall(const Fact& _fact, Millis _now) const;
    // The player's typical response time of a right answer to _fact, in seconds.
    double TypicalSeconds(const Fact& _fact) const;

    // Nothing for a fact never answered.
    const FactState* Find(const Fact& _fact) const;
    // In no particular order.
    const std::unordered_map<Fact, FactState, FactHash>& Facts() const { return facts; }
    const Parameters& Settings() const { return parameters; }

private:
    static constexpr std::size_t FEATURES = 5;
    using Features = std::array<double, FEATURES>;
    struct Terms {
        Features x{};
        double fluent = 0.0; // ln(1 + fluent)
        double lag = 0.0;    // L
        double decay = 0.0;  // D
    };

    Terms TermsOf(const FactState* _state, Millis _now) const;
    double Logit(const FactState* _state, const Terms& _terms) const;
    double WithinTime(const FactState* _state, double _seconds) const;
    double MeanLnSeconds(const FactState* _state) const;

    Parameters parameters;
    Features weights{};
    double decay;
    double decayFluent;
    std::unordered_map<Fact, FactState, FactHash> facts;
    double playerLnSeconds;
};

} // namespace Numora::Learning
