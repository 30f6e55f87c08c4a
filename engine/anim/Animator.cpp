// SPDX-License-Identifier: GPL-3.0-or-later
// The animator. Sections:
//   [parameters]  the controller, typed parameters, triggers
//   [lifecycle]   Rebind, Reset, OnEnable, OnLateFrame, frame requests
//   [states]      Update, transitions and their conditions, NextChangeIn, Enter
//   [pose]        ApplyPose, state info, track bindings
#include "engine/anim/Animator.h"

#include "engine/anim/ReducedMotion.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

const char* TypeLabel(AnimatorParameterType _type)
{
    switch (_type) {
    case AnimatorParameterType::Int:
        return "an int";
    case AnimatorParameterType::Bool:
        return "a bool";
    case AnimatorParameterType::Trigger:
        return "a trigger";
    }
    return "?";
}

} // namespace

void Animator::SetController(AnimatorController _controller)
{
    _controller.Validate();
    controller = std::move(_controller);
    behaviours.clear();
    for (const AnimatorState& state : controller->States()) {
        auto& list = behaviours.emplace_back();
        for (const auto& factory : state.behaviours) {
            list.push_back(factory());
        }
    }
    bindings.clear();
    trackBindings.assign(controller->States().size(), {});
    Reset(IsActiveAndEnabled());
}

const AnimatorController& Animator::Controller() const
{
    if (!controller) {
        throw std::logic_error("The animator has no controller");
    }
    return *controller;
}

std::uint64_t Animator::CurrentFrame() const
{
    // Outside a running engine (unit tests) each Update call counts as one frame.
    return Runtime::HasCurrent() ? Runtime::Current().FrameIndex() : updates;
}

const Animator::Parameter& Animator::ParameterOf(int _id, AnimatorParameterType _type, const char* _what) const
{
    const AnimatorParameter* parameter = Controller().FindParameter(_id);
    if (parameter == nullptr) {
        throw std::logic_error(std::string(_what) + " asks for a parameter id " + std::to_string(_id) +
                               " that the animator's controller does not have");
    }
    if (parameter->type != _type) {
        throw std::logic_error(std::string(_what) + " expects " + TypeLabel(_type) + " but parameter '" +
                               parameter->name + "' is " + TypeLabel(parameter->type));
    }
    return parameters[static_cast<std::size_t>(parameter - controller->Parameters().data())];
}

Animator::Parameter& Animator::ParameterOf(int _id, AnimatorParameterType _type, const char* _what)
{
    return const_cast<Parameter&>(std::as_const(*this).ParameterOf(_id, _type, _what));
}

void Animator::Change(Parameter& _parameter, int _value)
{
    _parameter.value = _value;
    _parameter.pending = _parameter.effective != _value;
    _parameter.stamp = CurrentFrame();
    if (_parameter.pending && Runtime::HasCurrent()) {
        Runtime::Current().RequestFrame();
    }
}

void Animator::SetInteger(int _id, int _value) { Change(ParameterOf(_id, AnimatorParameterType::Int, "SetInteger"), _value); }

void Animator::SetBool(int _id, bool _value)
{
    Change(ParameterOf(_id, AnimatorParameterType::Bool, "SetBool"), _value ? 1 : 0);
}

void Animator::SetTrigger(int _id) { Change(ParameterOf(_id, AnimatorParameterType::Trigger, "SetTrigger"), 1); }

void Animator::ResetTrigger(int _id)
{
    Parameter& parameter = ParameterOf(_id, AnimatorParameterType::Trigger, "ResetTrigger");
    parameter.value = 0;
    parameter.effective = 0;
    parameter.pending = false;
}

int Animator::GetInteger(int _id) const { return ParameterOf(_id, AnimatorParameterType::Int, "GetInteger").value; }

bool Animator::GetBool(int _id) const { return ParameterOf(_id, AnimatorParameterType::Bool, "GetBool").value != 0; }

bool Animator::IsTriggerSet(int _id) const
{
    return ParameterOf(_id, AnimatorParameterType::Trigger, "IsTriggerSet").value != 0;
}

void Animator::Rebind()
{
    if (controller) {
        Reset(IsActiveAndEnabled());
    }
}

void Animator::Reset(bool _isApplyingPose)
{
    ++generation;
    parameters.clear();
    for (const AnimatorParameter& parameter : controller->Parameters()) {
        Parameter state;
        state.value = parameter.type == AnimatorParameterType::Int ? parameter.defaultInt : (parameter.defaultBool ? 1 : 0);
        if (parameter.type == AnimatorParameterType::Trigger) {
            state.value = 0;
        }
        state.effective = state.value;
        parameters.push_back(state);
    }
    currentState = IndexOfState(controller->DefaultState().name);
    stateTime = 0.0f;
    stepsInState = 0;
    inTransition = false;
    transitionFrom.clear();
    entryPending = true;
    entryStamp = CurrentFrame();
    if (Runtime::HasCurrent()) {
        Runtime::Current().RequestFrame();
    }
    for (auto& [key, binding] : bindings) {
        binding.lastWritten.reset();
    }
    if (_isApplyingPose) {
        ApplyPose();
    }
}

void Animator::OnEnable()
{
    if (controller) {
        Reset(true);
    }
}

void Animator::OnLateFrame()
{
    if (!controller || !Runtime::HasCurrent()) {
        return;
    }
    const Time& time = Runtime::Current().GetTime();
    Update(updateMode == AnimatorUpdateMode::UnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
    RequestNextFrame();
}

void Animator::RequestNextFrame() const
{
    if (!Runtime::HasCurrent() || !IsActiveAndEnabled()) {
        return;
    }
    Runtime& runtime = Runtime::Current();
    const auto next = NextChangeIn();
    const float scale = updateMode == AnimatorUpdateMode::UnscaledTime ? 1.0f : runtime.GetTime().TimeScale();
    if (next && scale > 0.0f) {
        runtime.RequestFrame(std::max(static_cast<double>(*next) / static_cast<double>(scale),
                                      static_cast<double>(frameInterval)));
    }
}

void Animator::ApplyParameters(std::uint64_t _frame)
{
    for (Parameter& parameter : parameters) {
        if (parameter.pending && parameter.stamp < _frame) {
            parameter.effective = parameter.value;
            parameter.pending = false;
        }
    }
}

void Animator::Update(float _deltaTime)
{
    if (!controller) {
        return;
    }
    const std::uint64_t frame = Runtime::HasCurrent() ? Runtime::Current().FrameIndex() : updates + 1;
    ++updates;
    ApplyParameters(frame);
    movedLastStep = false;

    if (entryPending) {
        if (frame <= entryStamp) {
            return;
        }
        entryPending = false;
        if (Enter(currentState)) {
            movedLastStep = ApplyPose();
        }
        return;
    }

    const AnimatorState& state = controller->States()[currentState];
    stateTime += std::max(0.0f, _deltaTime) * speed * state.speed;
    ++stepsInState;
    if (inTransition) {
        transitionTime += std::max(0.0f, _deltaTime) * speed;
        if (transitionTime >= transitionDuration) {
            inTransition = false;
            transitionFrom.clear();
        }
    }
    // The state's pose at its new time goes out first, so a clip that ends on this step
    // shows its last key even when a transition leaves it now.
    movedLastStep = ApplyPose();
    if (!inTransition) {
        if (const AnimatorTransition* transition = FindTransition()) {
            Fire(*transition);
            movedLastStep = true;
            if (Enter(currentState)) {
                ApplyPose();
            }
        }
    }
}

float Animator::NormalizedTime() const
{
    const AnimatorState& state = controller->States()[currentState];
    const float length = state.clip ? state.clip->Length() : 0.0f;
    if (length <= 0.0f) {
        // A state with nothing to play has played as soon as one step passed in it.
        return stepsInState > 0 ? 1.0f : 0.0f;
    }
    return stateTime / length;
}

bool Animator::ConditionsHold(const AnimatorTransition& _transition) const
{
    for (const AnimatorCondition& condition : _transition.conditions) {
        const AnimatorParameter* parameter = controller->FindParameter(condition.parameterHash);
        const int value = parameters[static_cast<std::size_t>(parameter - controller->Parameters().data())].effective;
        bool holds = false;
        switch (condition.mode) {
        case AnimatorCondition::Mode::If:
            holds = value != 0;
            break;
        case AnimatorCondition::Mode::IfNot:
            holds = value == 0;
            break;
        case AnimatorCondition::Mode::Greater:
            holds = value > condition.threshold;
            break;
        case AnimatorCondition::Mode::Less:
            holds = value < condition.threshold;
            break;
        case AnimatorCondition::Mode::Equals:
            holds = value == condition.threshold;
            break;
        case AnimatorCondition::Mode::NotEqual:
            holds = value != condition.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

const AnimatorTransition* Animator::FindTransition() const
{
    const std::string& current = controller->States()[currentState].name;
    for (const AnimatorTransition& transition : controller->Transitions()) {
        if (transition.from.empty() && (transition.to != current || transition.canTransitionToSelf) &&
            ConditionsHold(transition)) {
            return &transition;
        }
    }
    const float normalized = NormalizedTime();
    for (const AnimatorTransition& transition : controller->Transitions()) {
        if (transition.from == current && (!transition.exitTime || normalized >= *transition.exitTime) &&
            ConditionsHold(transition)) {
            return &transition;
        }
    }
    return nullptr;
}

void Animator::Fire(const AnimatorTransition& _transition)
{
    for (const AnimatorCondition& condition : _transition.conditions) {
        const AnimatorParameter* parameter = controller->FindParameter(condition.parameterHash);
        if (parameter->type != AnimatorParameterType::Trigger) {
            continue;
        }
        Parameter& state = parameters[static_cast<std::size_t>(parameter - controller->Parameters().data())];
        state.effective = 0;
        // A trigger set again during this frame still counts for a later frame.
        if (!state.pending) {
            state.value = 0;
        }
    }
    currentState = IndexOfState(_transition.to);
    stateTime = 0.0f;
    stepsInState = 0;
    transitionFrom.clear();
    inTransition = _transition.duration > 0.0f;
    transitionTime = 0.0f;
    transitionDuration = _transition.duration;
    const AnimatorState& destination = controller->States()[currentState];
    if (inTransition && destination.clip) {
        for (Binding* binding : TrackBindings(currentState)) {
            transitionFrom.push_back(binding->target->Get());
        }
    }
}

std::optional<float> Animator::NextChangeIn() const
{
    if (!controller) {
        return std::nullopt;
    }
    const bool waiting = std::any_of(parameters.begin(), parameters.end(), [](const Parameter& _p) { return _p.pending; });
    if (entryPending || inTransition || movedLastStep || waiting) {
        return 0.0f;
    }
    const AnimatorState& state = controller->States()[currentState];
    const float rate = speed * state.speed;
    if (rate <= 0.0f) {
        return std::nullopt;
    }
    std::optional<float> next;
    auto consider = [&next](float _seconds) {
        if (!next || _seconds < *next) {
            next = std::max(0.0f, _seconds);
        }
    };
    const float length = state.clip ? state.clip->Length() : 0.0f;
    // A cut clip's values hold from its start; only its exit time is left.
    if (state.clip && length > 0.0f && (state.clip->IsLooping() || !MotionSettings::IsReducedNow())) {
        const bool looping = state.clip->IsLooping();
        const float local = looping ? std::fmod(stateTime, length) : std::min(stateTime, length);
        for (const AnimationClip::Track& track : state.clip->Tracks()) {
            const auto& keys = track.curve.Keys();
            const auto following = std::find_if(keys.begin(), keys.end(), [local](const AnimationCurve::Key& _key) {
                return _key.time > local;
            });
            if (following == keys.end()) {
                // Past the last key the value holds; a looping clip starts over at its end.
                if (looping) {
                    consider((length - local) / rate);
                }
            } else if (following == keys.begin() || (following - 1)->value == following->value) {
                // Before the first key, or between two equal keys, the value holds.
                consider((following->time - local) / rate);
            } else {
                consider(0.0f);
            }
        }
    }
    const float normalized = NormalizedTime();
    const std::string& current = state.name;
    for (const AnimatorTransition& transition : controller->Transitions()) {
        if (transition.from.empty() && (transition.to != current || transition.canTransitionToSelf) &&
            ConditionsHold(transition)) {
            consider(0.0f);
        }
        if (transition.from != current || !ConditionsHold(transition)) {
            continue;
        }
        if (!transition.exitTime || normalized >= *transition.exitTime || length <= 0.0f) {
            consider(0.0f);
        } else {
            consider((*transition.exitTime * length - stateTime) / rate);
        }
    }
    return next;
}

bool Animator::Enter(std::size_t _stateIndex)
{
    const std::uint64_t before = generation;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(0);
    for (const auto& behaviour : behaviours[_stateIndex]) {
        behaviour->OnStateEnter(*this, info, 0);
    }
    return generation == before;
}

bool Animator::ApplyPose()
{
    const AnimatorState& state = controller->States()[currentState];
    if (!state.clip) {
        return false;
    }
    bool wrote = false;
    const AnimationClip& clip = *state.clip;
    const float length = clip.Length();
    float local = stateTime;
    if (length > 0.0f) {
        local = clip.IsLooping() ? std::fmod(stateTime, length) : std::min(stateTime, length);
    }
    // Reduced motion: what would move shows where it ends (a cut).
    const bool cut = !clip.IsLooping() && MotionSettings::IsReducedNow();
    const float weight = inTransition && transitionDuration > 0.0f && !cut
                             ? std::clamp(transitionTime / transitionDuration, 0.0f, 1.0f)
                             : 1.0f;
    const auto& tracks = clip.Tracks();
    const auto& targets = TrackBindings(currentState);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const AnimationClip::Track& track = tracks[i];
        AnimationValue value = track.curve.Evaluate(cut ? track.curve.Duration() : local);
        if (weight < 1.0f && i < transitionFrom.size() && track.property != AnimatedProperty::Active) {
            value = AnimationValue::Lerp(transitionFrom[i], value, weight);
        }
        Binding& binding = *targets[i];
        if (binding.lastWritten && *binding.lastWritten == value) {
            continue;
        }
        binding.lastWritten = value;
        binding.target->Set(value);
        wrote = true;
    }
    return wrote;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*_layerIndex*/) const
{
    const AnimatorState& state = Controller().States()[currentState];
    AnimatorStateInfo info;
    info.name = state.name;
    info.nameHash = state.nameHash;
    info.length = state.clip ? state.clip->Length() : 0.0f;
    info.normalizedTime = NormalizedTime();
    info.isLooping = state.clip && state.clip->IsLooping();
    return info;
}

bool Animator::IsInTransition(int /*_layerIndex*/) const { return inTransition; }

std::size_t Animator::IndexOfState(const std::string& _name) const
{
    const auto& states = controller->States();
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == _name) {
            return i;
        }
    }
    throw std::logic_error("The animator's controller has no state '" + _name + "'");
}

const std::vector<Animator::Binding*>& Animator::TrackBindings(std::size_t _stateIndex)
{
    auto& targets = trackBindings[_stateIndex];
    const auto& clip = controller->States()[_stateIndex].clip;
    if (clip && targets.size() != clip->Tracks().size()) {
        targets.clear();
        for (const AnimationClip::Track& track : clip->Tracks()) {
            targets.push_back(&BindingFor(track.path, track.property));
        }
    }
    return targets;
}

Animator::Binding& Animator::BindingFor(const std::string& _path, AnimatedProperty _property)
{
    auto key = std::make_pair(_path, _property);
    auto it = bindings.find(key);
    if (it != bindings.end()) {
        return it->second;
    }
    SceneObject* target = _path.empty() ? &Object() : Object().Find(_path);
    if (target == nullptr) {
        throw std::logic_error("Animator on '" + Object().Path() + "' animates '" + _path +
                               "', which is not an object below it");
    }
    Binding binding;
    binding.target = ResolveAnimationTarget(*target, _property);
    return bindings.emplace(std::move(key), std::move(binding)).first->second;
}

} // namespace Engine
