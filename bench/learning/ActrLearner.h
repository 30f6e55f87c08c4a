// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Random.h"
#include "game/learning/Fact.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Numora::Bench {

// A simulated learner whose memory of each fact follows Pavlik and Anderson's (2005) ACT-R
// model of practice and forgetting. Every presentation j of a fact (a task and its feedback)
// leaves a trace that decays with its own rate d_j = c·e^(m_j) + a, m_j the activation
// when it was made, so practice while a fact is still strong decays fast (the spacing
// effect). Activation m(t) = b_learner + b_fact + ln Σ (t - t_j)^(-d_j), in psychological
// time: seconds within a session, h times the real time between sessions. A retrieval
// succeeds when m + ε > τ, ε logistic with scale s; it takes t0 + F·e^-(m + ε) seconds. A
// fact not recalled is picked at random among four (right one time in four) or, typed,
// answered wrong. Knows nothing of the learner model: it is the ground truth it is
// measured against.
class ActrLearner {
public:
    struct Parameters {
        // Pavlik & Anderson (2005), fitted to their vocabulary experiments.
        double decayScale = 0.217; // c
        double decayIntercept = 0.177; // a
        double threshold = -0.704; // τ
        double noise = 0.255; // s
        double interSession = 0.025; // h
        // Ours: arithmetic answers rather than vocabulary recall.
        double latencyScale = 1.0;   // F, seconds
        double fixedSeconds = 0.8;   // t0: reading the task and giving the answer
        double feedbackSeconds = 1.5; // the right answer shown after each task
        double factSpread = 0.25;    // sd of b_fact
        double learnerSpread = 0.25; // sd of b_learner
    };

    struct Response {
        bool right = false;
        bool timedOut = false;
        double seconds = 0.0;
    };

    ActrLearner(const std::vector<Learning::Fact>& _facts, std::uint64_t _seed);
    ActrLearner(const std::vector<Learning::Fact>& _facts, std::uint64_t _seed, Parameters _parameters);

    // One task with a countdown of _limitSeconds; the time it took and the feedback pass.
    Response Answer(const Learning::Fact& _fact, double _limitSeconds, bool _chosen);
    // The time from the end of this session to the next one, _realSeconds later.
    void Rest(double _realSeconds);

    // The true chance now of a right answer within _seconds without guessing.
    double TrueWithin(const Learning::Fact& _fact, double _seconds) const;
    // The same for every fact: is each at _p or more? Starts with the fact that failed
    // last time, which usually fails again.
    bool AllAtLeast(double _p, double _seconds);

    double RealSeconds() const { return realSeconds; }

private:
    struct Trace {
        double at;
        double decay;
    };
    struct Memory {
        double offset = 0.0;
        std::vector<Trace> traces;
    };

    double Activation(const Memory& _memory) const;
    double Uniform();
    double Normal();

    Parameters parameters;
    Engine::Random random;
    std::map<Learning::Fact, Memory> memories;
    std::vector<Learning::Fact> order;
    std::size_t lastFailing = 0;
    double psychSeconds = 1000.0;
    double realSeconds = 0.0;
};

} // namespace Numora::Bench
