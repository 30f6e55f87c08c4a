// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/learning/LearnerModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Numora::Learning {

namespace {

constexpr double MS_PER_HOUR = 3'600'000.0;
// Bounds of d0 and d1: the forgetting rate of a fact answered once stays between 0.05 and 3
// per unit of L, and many fluent answers slow it down by e^-2 at most over 50 answers.
const double MIN_DECAY = std::log(0.05);
const double MAX_DECAY = std::log(3.0);
constexpr double MAX_DECAY_FLUENT = 0.5;

double Sigmoid(double _z) { return 1.0 / (1.0 + std::exp(-std::clamp(_z, -30.0, 30.0))); }

double NormalCdf(double _z) { return 0.5 * std::erfc(-_z / std::sqrt(2.0)); }

double GuessOf(InputKind _input, const LearnerModel::Parameters& _parameters)
{
    return _input == InputKind::CHOSEN ? _parameters.chosenGuess : 0.0;
}

} // namespace

LearnerModel::LearnerModel() : LearnerModel(Parameters{}) {}

LearnerModel::LearnerModel(Parameters _parameters)
    : parameters(_parameters), decay(std::clamp(_parameters.decay, MIN_DECAY, MAX_DECAY)),
      decayFluent(std::clamp(_parameters.decayFluent, 0.0, MAX_DECAY_FLUENT)),
      playerLnSeconds(_parameters.startLnSeconds)
{
    if (!(parameters.spreadLnSeconds > 0.0) || !(parameters.fluentSeconds > 0.0) || parameters.chosenGuess < 0.0 ||
        parameters.chosenGuess >= 1.0) {
        throw std::invalid_argument("LearnerModel needs a positive time spread and fluency time and a guess chance in [0, 1)");
    }
    weights = {parameters.bias, parameters.fastRight, parameters.slowRight, parameters.wrong, parameters.newFact};
}

LearnerModel::Terms LearnerModel::TermsOf(const FactState* _state, Millis _now) const
{
    Terms terms;
    if (_state == nullptr) {
        terms.x = {1.0, 0.0, 0.0, 0.0, 1.0};
        return terms;
    }
    const double hours = std::max(0.0, static_cast<double>(_now - _state->lastAt) / MS_PER_HOUR);
    terms.fluent = std::log1p(_state->fastRight);
    terms.x = {1.0, terms.fluent, std::log1p(_state->slowRight), std::log1p(_state->wrong), 0.0};
    terms.lag = std::log1p(hours);
    terms.decay = std::exp(std::clamp(decay - decayFluent * terms.fluent, -20.0, 5.0));
    return terms;
}

double LearnerModel::Logit(const FactState* _state, const Terms& _terms) const
{
    double z = _state != nullptr ? _state->offset : 0.0;
    for (std::size_t i = 0; i < FEATURES; ++i) {
        z += weights[i] * _terms.x[i];
    }
    return z - _terms.decay * _terms.lag;
}

double LearnerModel::MeanLnSeconds(const FactState* _state) const
{
    if (_state != nullptr && _state->timed) {
        return _state->meanLnSeconds;
    }
    return playerLnSeconds;
}

double LearnerModel::WithinTime(const FactState* _state, double _seconds) const
{
    if (!(_seconds > 0.0) || std::isinf(_seconds)) {
        return 1.0;
    }
    return NormalCdf((std::log(_seconds) - MeanLnSeconds(_state)) / parameters.spreadLnSeconds);
}

const FactState* LearnerModel::Find(const Fact& _fact) const
{
    const auto it = facts.find(_fact);
    return it != facts.end() ? &it->second : nullptr;
}

double LearnerModel::Recall(const Fact& _fact, Millis _now) const
{
    const FactState* state = Find(_fact);
    return Sigmoid(Logit(state, TermsOf(state, _now)));
}

double LearnerModel::Predict(const Fact& _fact, Millis _now, double _seconds, InputKind _input) const
{
    const FactState* state = Find(_fact);
    const double guess = GuessOf(_input, parameters);
    return guess + (1.0 - guess) * Sigmoid(Logit(state, TermsOf(state, _now))) * WithinTime(state, _seconds);
}

double LearnerModel::TypicalSeconds(const Fact& _fact) const { return std::exp(MeanLnSeconds(Find(_fact))); }

void LearnerModel::Learn(const FactAnswer& _answer)
{
    if (!(_answer.weight > 0.0)) {
        return;
    }
    const FactState* known = Find(_answer.fact);
    const double guess = GuessOf(_answer.input, parameters);
    const double within = WithinTime(known, _answer.limitSeconds.value_or(0.0));
    const Terms terms = TermsOf(known, _answer.at);
    const double recall = Sigmoid(Logit(known, terms));
    const double p = std::clamp(guess + (1.0 - guess) * recall * within, 1e-6, 1.0 - 1e-6);

    // d(log loss)/dz for p = g + (1 - g)·σ(z)·F.
    const double y = _answer.right ? 1.0 : 0.0;
    const double gradient = (p - y) / (p * (1.0 - p)) * (1.0 - guess) * within * recall * (1.0 - recall);
    // A step is bounded, so one surprising answer cannot throw the weights far.
    const double step = std::clamp(gradient, -4.0, 4.0) * _answer.weight;
    for (std::size_t i = 0; i < FEATURES; ++i) {
        weights[i] -= parameters.rate * step * terms.x[i];
    }
    // z = ... - exp(d0 - d1·f)·L: dz/dd0 = -D·L, dz/dd1 = D·L·f.
    // Kept within bounds: a player whose answers stop coming (nothing seemed due) must not be
    // left with a model that has stopped forgetting.
    decay = std::clamp(decay + parameters.rate * step * terms.decay * terms.lag, MIN_DECAY, MAX_DECAY);
    decayFluent = std::clamp(decayFluent - parameters.rate * step * terms.decay * terms.lag * terms.fluent, 0.0,
                             MAX_DECAY_FLUENT);

    FactState& state = facts[_answer.fact];
    state.offset -= parameters.factRate * step;
    state.answers += _answer.weight;
    state.lastAt = _answer.at;
    if (!_answer.right) {
        state.wrong += _answer.weight;
        return;
    }
    const double hit = recall * within;
    const double sure = guess > 0.0 ? hit / (hit + (1.0 - hit) * guess) : 1.0;
    if (_answer.seconds <= parameters.fluentSeconds) {
        state.fastRight += _answer.weight * sure;
    } else {
        state.slowRight += _answer.weight * sure;
    }
    const double lnSeconds = std::log(std::max(_answer.seconds, 0.05));
    const double timeWeight = std::min(1.0, parameters.timeRate * _answer.weight * sure);
    if (!state.timed) {
        state.meanLnSeconds = lnSeconds;
        state.timed = true;
    } else {
        state.meanLnSeconds += timeWeight * (lnSeconds - state.meanLnSeconds);
    }
    playerLnSeconds += parameters.playerTimeRate * _answer.weight * sure * (lnSeconds - playerLnSeconds);
}

} // namespace Numora::Learning
