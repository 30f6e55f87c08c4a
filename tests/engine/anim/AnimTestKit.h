// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimatable.h"
#include "engine/anim/StateMachineBehaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace AnimTest {

// Records "Enter <state>" (plus what `suffix` adds) for every state entry it is told of.
class EnterRecorder : public Engine::StateMachineBehaviour {
public:
    // The journal is borrowed, not owned, and has to outlive every animator that holds this
    // recorder.
    EnterRecorder(std::vector<std::string>* _journal, std::string _tag) : journal(_journal), tag(std::move(_tag)) {}

    // The line is written before onEnter runs, so whatever that callback does to the animator
    // comes after this entry in the journal. With the tag "enter", a state named Shown gives
    // "enter Shown".
    void OnStateEnter(Engine::Animator& _animator, const Engine::AnimatorStateInfo& _info, int _layerIndex) override
    {
        journal->push_back(tag + " " + _info.name + (suffix ? suffix() : std::string()));
        lastLayer = _layerIndex;
        if (onEnter) {
            onEnter(_animator);
        }
    }

    // Called at the moment of entry, so it can add something that changes, such as the frame
    // number.
    std::function<std::string()> suffix;
    std::function<void(Engine::Animator&)> onEnter;
    // Stays -1 until the first entry.
    int lastLayer = -1;

private:
    std::vector<std::string>* journal;
    std::string tag;
};

// An object property store that clips can drive; keeps every value written.
class Probe : public Engine::Component, public Engine::IAnimatable {
public:
    bool Animates(Engine::AnimatedProperty _property) const override
    {
        return _property != Engine::AnimatedProperty::Active;
    }
    Engine::AnimationValue GetAnimated(Engine::AnimatedProperty _property) const override
    {
        return values[static_cast<int>(_property)];
    }
    void SetAnimated(Engine::AnimatedProperty _property, const Engine::AnimationValue& _value) override
    {
        // The property's enum value is its slot in the array, so the initial values must keep the
        // enum's order, with alpha in slot 0.
        values[static_cast<int>(_property)] = _value;
        writes.push_back(_value);
    }
    float Alpha() const { return values[0].x; }

    // Alpha starts at 1, so a clip that begins at 0 shows whether it has written yet.
    Engine::AnimationValue values[4] = {Engine::AnimationValue::Of(1.0f), Engine::AnimationValue::Of(Engine::Vector2{1, 1}),
                                        {}, Engine::AnimationValue::Rgba(1, 1, 1, 1)};
    std::vector<Engine::AnimationValue> writes;
};

} // namespace AnimTest
