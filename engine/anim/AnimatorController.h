// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorParameterType { Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int defaultInt = 0;
    bool defaultBool = false;
};

// One test a transition makes of a parameter. If/IfNot test a bool or a trigger;
// Greater/Less/Equals/NotEqual test an int against the threshold.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    int parameterHash = 0;
    int threshold = 0;
};

// A move from one state (or from any state) to another. It fires when every condition
// holds and, if it has an exit time, once the source state's normalized time has reached
// it. The triggers it tests are consumed when it fires. During its duration the
// destination's clip fades in over the pose the object had when the transition began.
struct AnimatorTransition {
    std::string from; // empty for an any-state transition
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float duration = 0.0f;
    // Any-state transitions only: whether one may fire while already in its destination.
    bool canTransitionToSelf = false;

    AnimatorTransition& If(std::string_view _parameter);
    AnimatorTransition& IfNot(std::string_view _parameter);
    AnimatorTransition& Equals(std::string_view _parameter, int _value);
    AnimatorTransition& NotEqual(std::string_view _parameter, int _value);
    AnimatorTransition& Greater(std::string_view _parameter, int _value);
    AnimatorTransition& Less(std::string_view _parameter, int _value);
    AnimatorTransition& ExitTime(float _normalizedTime);
    AnimatorTransition& Duration(float _seconds);
    AnimatorTransition& CanTransitionToSelf(bool _can);
};

// A state: an optional clip and the recipes of the behaviours that each animator using
// the controller instantiates for itself.
struct AnimatorState {
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    std::string name;
    int nameHash = 0;
    std::optional<AnimationClip> clip;
    // Playback speed of the clip (1 = as authored).
    float speed = 1.0f;
    std::vector<BehaviourFactory> behaviours;

    // Each animator gets its own T, built from copies of _args.
    template <class T, class... Args>
    AnimatorState& AddBehaviour(Args... _args)
    {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        behaviours.push_back([=]() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(_args...); });
        return *this;
    }
};

// An animator controller built in code: parameters, states, transitions and the
// default state (the first state added unless set). A controller is a recipe: copy it
// into as many animators as need it. Validate() throws on a transition naming an
// unknown state or parameter, a condition of the wrong kind for its parameter, a
// transition that could fire on nothing, and two names with the same hash.
class AnimatorController {
public:
    AnimatorController& AddInt(std::string_view _name, int _default = 0);
    AnimatorController& AddBool(std::string_view _name, bool _default = false);
    AnimatorController& AddTrigger(std::string_view _name);

    // References stay valid while more states and transitions are added.
    AnimatorState& AddState(std::string_view _name);
    AnimatorState& AddState(std::string_view _name, AnimationClip _clip);
    AnimatorTransition& AddTransition(std::string_view _from, std::string_view _to);
    AnimatorTransition& AddAnyStateTransition(std::string_view _to);
    void SetDefaultState(std::string_view _name) { defaultState = std::string(_name); }

    const std::deque<AnimatorState>& States() const { return states; }
    const std::deque<AnimatorTransition>& Transitions() const { return transitions; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const AnimatorState& DefaultState() const;
    const AnimatorState* FindState(std::string_view _name) const;
    // For adding behaviours to a state after it was added; throws for an unknown name.
    AnimatorState& State(std::string_view _name);
    std::deque<AnimatorState>& MutableStates() { return states; }
    const AnimatorParameter* FindParameter(int _hash) const;

    void Validate() const;

private:
    AnimatorParameter& AddParameter(std::string_view _name, AnimatorParameterType _type);

    std::vector<AnimatorParameter> parameters;
    std::deque<AnimatorState> states;
    std::deque<AnimatorTransition> transitions;
    std::string defaultState;
};

} // namespace Engine
