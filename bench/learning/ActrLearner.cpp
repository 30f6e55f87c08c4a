// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/learning/ActrLearner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Numora::Bench {

ActrLearner::ActrLearner(const std::vector<Learning::Fact>& _facts, std::uint64_t _seed)
    : ActrLearner(_facts, _seed, Parameters{})
{
}

ActrLearner::ActrLearner(const std::vector<Learning::Fact>& _facts, std::uint64_t _seed, Parameters _parameters)
    : parameters(_parameters), random(_seed), order(_facts)
{
    const double learner = parameters.learnerSpread * Normal();
    for (const Learning::Fact& fact : _facts) {
        memories[fact].offset = learner + parameters.factSpread * Normal();
    }
}

double ActrLearner::Uniform()
{
    constexpr int SPAN = 1 << 30;
    return (random.Range(0, SPAN) + 0.5) / SPAN;
}

double ActrLearner::Normal()
{
    // Box-Muller, one of the pair.
    return std::sqrt(-2.0 * std::log(Uniform())) * std::cos(2.0 * 3.14159265358979323846 * Uniform());
}

double ActrLearner::Activation(const Memory& _memory) const
{
    if (_memory.traces.empty()) {
        return -std::numeric_limits<double>::infinity();
    }
    double sum = 0.0;
    // In single precision: plenty for a simulation, and twice as fast as std::pow, where
    // most of the bench's time goes.
    for (const Trace& trace : _memory.traces) {
        const auto age = static_cast<float>(std::max(1.0, psychSeconds - trace.at));
        sum += static_cast<double>(std::exp(static_cast<float>(-trace.decay) * std::log(age)));
    }
    return _memory.offset + std::log(sum);
}

ActrLearner::Response ActrLearner::Answer(const Learning::Fact& _fact, double _limitSeconds, bool _chosen)
{
    const auto it = memories.find(_fact);
    if (it == memories.end()) {
        throw std::invalid_argument("The simulated learner has no memory of " + _fact.Text());
    }
    Memory& memory = it->second;
    const double m = Activation(memory);
    const double u = Uniform();
    const double noisy = m + parameters.noise * std::log(u / (1.0 - u));
    Response response;
    if (noisy > parameters.threshold) {
        response.right = true;
        response.seconds = parameters.fixedSeconds + parameters.latencyScale * std::exp(-noisy);
    } else {
        // Retrieval gives up when the threshold would have been reached.
        response.seconds = parameters.fixedSeconds + parameters.latencyScale * std::exp(-parameters.threshold);
        response.right = _chosen && random.Range(0, 4) == 0;
    }
    if (response.seconds > _limitSeconds) {
        response.right = false;
        response.timedOut = true;
        response.seconds = _limitSeconds;
    }
    // The task and its feedback leave one trace, made at the activation it found.
    const double decay = parameters.decayScale * (std::isinf(m) ? 0.0 : std::exp(m)) + parameters.decayIntercept;
    const double spent = response.seconds + parameters.feedbackSeconds;
    memory.traces.push_back({psychSeconds + response.seconds, decay});
    psychSeconds += spent;
    realSeconds += spent;
    return response;
}

void ActrLearner::Rest(double _realSeconds)
{
    psychSeconds += parameters.interSession * _realSeconds;
    realSeconds += _realSeconds;
}

double ActrLearner::TrueWithin(const Learning::Fact& _fact, double _seconds) const
{
    const auto it = memories.find(_fact);
    if (it == memories.end()) {
        return 0.0;
    }
    const double m = Activation(it->second);
    if (std::isinf(m)) {
        return 0.0;
    }
    // Right within _seconds: retrieved, and fast enough: m + ε above both bounds.
    const double needed = _seconds > parameters.fixedSeconds
                              ? std::max(parameters.threshold, std::log(parameters.latencyScale / (_seconds - parameters.fixedSeconds)))
                              : std::numeric_limits<double>::infinity();
    return 1.0 / (1.0 + std::exp((needed - m) / parameters.noise));
}

bool ActrLearner::AllAtLeast(double _p, double _seconds)
{
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = (lastFailing + k) % order.size();
        if (TrueWithin(order[i], _seconds) < _p) {
            lastFailing = i;
            return false;
        }
    }
    return true;
}

} // namespace Numora::Bench
