// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Keeps only the hash of the name, so a condition may be written before its parameter is added. A
// misspelt name is not noticed here; it surfaces when Validate looks the hash up.
AnimatorCondition MakeCondition(AnimatorCondition::Mode _mode, std::string_view _parameter, int _threshold)
{
    return {_mode, Animator::StringToHash(_parameter), _threshold};
}

// Every mode except If and IfNot counts as an int test, so a new bool-like mode has to be excluded
// here too, or Validate will reject it on bools and triggers.
bool TestsInt(AnimatorCondition::Mode _mode)
{
    return _mode != AnimatorCondition::Mode::If && _mode != AnimatorCondition::Mode::IfNot;
}

} // namespace

AnimatorTransition& AnimatorTransition::If(std::string_view _parameter)
{
    // Conditions accumulate over chained calls: If("Open").Greater("Count", 2) leaves two entries,
    // and both must hold. The threshold of 0 is a filler that this mode does not use.
    conditions.push_back(MakeCondition(AnimatorCondition::Mode::If, _parameter, 0));
    return *this;
}

AnimatorTransition& AnimatorTransition::IfNot(std::string_view _parameter)
{
    conditions.push_back(MakeCondition(AnimatorCondition::Mode::IfNot, _parameter, 0));
    return *this;
}

AnimatorTransition& AnimatorTransition::Equals(std::string_view _parameter, int _value)
{
    conditions.push_back(MakeCondition(AnimatorCondition::Mode::Equals, _parameter, _value));
    return *this;
}

AnimatorTransition& AnimatorTransition::NotEqual(std::string_view _parameter, int _value)
{
    conditions.push_back(MakeCondition(AnimatorCondition::Mode::NotEqual, _parameter, _value));
    return *this;
}

AnimatorTransition& AnimatorTransition::Greater(std::string_view _parameter, int _value)
{
    conditions.push_back(MakeCondition(AnimatorCondition::Mode::Greater, _parameter, _value));
    return *this;
}

AnimatorTransition& AnimatorTransition::Less(std::string_view _parameter, int _value)
{
    conditions.push_back(MakeCondition(AnimatorCondition::Mode::Less, _parameter, _value));
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float _normalizedTime)
{
    // Counted in passes of the clip: 0.5 is halfway through the first pass, 2 the end of the
    // second. Unlike a condition, a later call replaces the earlier value.
    exitTime = _normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::Duration(float _seconds)
{
    // Checked at the call, not in Validate, so the exception arises where the bad value was
    // passed. Zero is allowed and is also the default.
    if (_seconds < 0.0f) {
        throw std::invalid_argument("A transition's duration must not be negative");
    }
    duration = _seconds;
    return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool _can)
{
    canTransitionToSelf = _can;
    return *this;
}

// The returned reference points into a vector, so the next added parameter may invalidate it;
// callers must use it at once. Duplicates are accepted here and reported by Validate.
AnimatorParameter& AnimatorController::AddParameter(std::string_view _name, AnimatorParameterType _type)
{
    AnimatorParameter parameter;
    parameter.name = std::string(_name);
    parameter.nameHash = Animator::StringToHash(_name);
    parameter.type = _type;
    parameters.push_back(parameter);
    return parameters.back();
}

AnimatorController& AnimatorController::AddInt(std::string_view _name, int _default)
{
    // The default is written in the same statement as the add, before another parameter can move
    // the vector's elements.
    AddParameter(_name, AnimatorParameterType::Int).defaultInt = _default;
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string_view _name, bool _default)
{
    AddParameter(_name, AnimatorParameterType::Bool).defaultBool = _default;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string_view _name)
{
    AddParameter(_name, AnimatorParameterType::Trigger);
    return *this;
}

// The reference stays good because push_back on a deque does not move existing elements; a vector
// would break callers that keep it. It refers to this controller's state, so edits through it do
// not reach copies made earlier.
AnimatorState& AnimatorController::AddState(std::string_view _name)
{
    AnimatorState state;
    state.name = std::string(_name);
    state.nameHash = Animator::StringToHash(_name);
    states.push_back(std::move(state));
    return states.back();
}

AnimatorState& AnimatorController::AddState(std::string_view _name, AnimationClip _clip)
{
    AnimatorState& state = AddState(_name);
    state.clip = std::move(_clip);
    return state;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view _from, std::string_view _to)
{
    // An empty source is the mark of an any-state transition, so letting one through would
    // silently turn this into a transition that applies in every state.
    if (_from.empty()) {
        throw std::invalid_argument("A transition needs a source state; use AddAnyStateTransition for any state");
    }
    AnimatorTransition transition;
    // Both ends are stored as names without a lookup, so a transition may be added before the
    // states it joins.
    transition.from = std::string(_from);
    transition.to = std::string(_to);
    transitions.push_back(std::move(transition));
    return transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view _to)
{
    // Shares the deque with the ordinary transitions; the source left empty is all that tells the
    // two kinds apart.
    AnimatorTransition transition;
    transition.to = std::string(_to);
    transitions.push_back(std::move(transition));
    return transitions.back();
}

const AnimatorState* AnimatorController::FindState(std::string_view _name) const
{
    // Linear search in the order added, so the first of two equal names would win. The pointer
    // refers to this controller's own element.
    for (const AnimatorState& state : states) {
        if (state.name == _name) {
            return &state;
        }
    }
    return nullptr;
}

AnimatorState& AnimatorController::State(std::string_view _name)
{
    for (AnimatorState& state : states) {
        if (state.name == _name) {
            return state;
        }
    }
    throw std::logic_error("The animator controller has no state '" + std::string(_name) + "'");
}

const AnimatorState& AnimatorController::DefaultState() const
{
    // Must come first, because calling front() on an empty deque is undefined behaviour.
    if (states.empty()) {
        throw std::logic_error("An animator controller needs at least one state");
    }
    if (defaultState.empty()) {
        return states.front();
    }
    // The name is resolved on each call, not when it is set, so SetDefaultState may name a state
    // that is added later.
    const AnimatorState* state = FindState(defaultState);
    if (state == nullptr) {
        throw std::logic_error("The default state '" + defaultState + "' is not a state of the controller");
    }
    return *state;
}

// Matches by hash alone, so two names with one hash could not be told apart and the later
// parameter would be unreachable. Validate rejects such pairs for this reason.
const AnimatorParameter* AnimatorController::FindParameter(int _hash) const
{
    for (const AnimatorParameter& parameter : parameters) {
        if (parameter.nameHash == _hash) {
            return &parameter;
        }
    }
    return nullptr;
}

void AnimatorController::Validate() const
{
    // Called only for its exceptions: it throws when there are no states or the default name is
    // unknown.
    DefaultState();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // Stopping at j < i compares each pair once and no element with itself: three parameters
        // give (1,0), (2,0) and (2,1).
        for (std::size_t j = 0; j < i; ++j) {
            if (parameters[i].nameHash == parameters[j].nameHash) {
                throw std::logic_error("Animator parameters '" + parameters[j].name + "' and '" + parameters[i].name +
                                       "' have the same name hash; rename one");
            }
        }
    }
    // Comparing hashes catches repeated names as well as different names that collide. States are
    // not compared with parameters, so one of each may share a name.
    for (std::size_t i = 0; i < states.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (states[i].nameHash == states[j].nameHash) {
                throw std::logic_error("Animator states '" + states[j].name + "' and '" + states[i].name +
                                       "' have the same name (hash); rename one");
            }
        }
    }
    for (const AnimatorTransition& transition : transitions) {
        // Built ahead of the checks so that each message can say which transition failed, such as
        // 'Idle' -> 'Run' or any state -> 'Run'.
        const std::string label = (transition.from.empty() ? std::string("any state") : "'" + transition.from + "'") +
                                  " -> '" + transition.to + "'";
        if (!transition.from.empty() && FindState(transition.from) == nullptr) {
            throw std::logic_error("Transition " + label + " starts at a state the controller does not have");
        }
        if (FindState(transition.to) == nullptr) {
            throw std::logic_error("Transition " + label + " leads to a state the controller does not have");
        }
        if (transition.conditions.empty() && !transition.exitTime) {
            throw std::logic_error("Transition " + label + " needs a condition or an exit time");
        }
        // An any-state transition with only an exit time passes the check above and is stopped
        // here. It may still combine an exit time with a condition.
        if (transition.from.empty() && transition.conditions.empty()) {
            throw std::logic_error("Any-state transition " + label + " needs a condition");
        }
        for (const AnimatorCondition& condition : transition.conditions) {
            const AnimatorParameter* parameter = FindParameter(condition.parameterHash);
            if (parameter == nullptr) {
                throw std::logic_error("Transition " + label + " tests a parameter the controller does not have");
            }
            const bool isInt = parameter->type == AnimatorParameterType::Int;
            // The two sides must agree: Greater on a bool gives true against false and throws,
            // while If on a trigger gives false on both sides and passes.
            if (TestsInt(condition.mode) != isInt) {
                throw std::logic_error("Transition " + label + " tests parameter '" + parameter->name +
                                       (isInt ? "' (an int) as a bool" : "' (a bool or trigger) as an int"));
            }
        }
    }
}

} // namespace Engine
