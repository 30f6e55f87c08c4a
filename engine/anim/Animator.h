// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimationTarget.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an AnimatorController on the objects below its own: one layer (index 0).
//
// Timing contract:
// - SetInteger/SetBool/SetTrigger store the value at once (the getters see it), but the
//   state machine only sees it from the next frame's step: a state entry always comes
//   on a later frame than the change that causes it. ResetTrigger takes effect at once.
// - Each frame, in the late-frame step: the time in the state advances; then, unless a
//   transition is running, the first transition that can fire does (any-state
//   transitions are tried first, each list in the order added); at most one per frame.
//   Firing enters the destination state at once: its behaviours' OnStateEnter run then,
//   and its clip fades in over the transition's duration.
// - When the animator is enabled, Rebind() is called or a controller is set, the
//   parameters return to their defaults and the default state's first pose is applied
//   at once; the default state is entered (OnStateEnter) at the first step of a later
//   frame. So a state's behaviours may be set up right after enabling the animator.
// - A triggered transition keeps its trigger until a transition consumes it.
// - Properties keep the last value a clip gave them; a value is written only when it
//   changes, so an animator at rest touches nothing.
class Animator : public Component {
public:
    static constexpr int StringToHash(std::string_view _name)
    {
        // FNV-1a: stable across runs and builds, so ids can be constants.
        std::uint32_t hash = 2166136261u;
        for (char c : _name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    Animator() = default;
    explicit Animator(AnimatorController _controller) { SetController(std::move(_controller)); }

    // Validates the controller (see AnimatorController::Validate), builds this animator's
    // own behaviours and resets to the default state.
    void SetController(AnimatorController _controller);
    bool HasController() const { return controller.has_value(); }
    const AnimatorController& Controller() const;

    // The id is StringToHash of the parameter's name. Unknown ids and parameters of
    // another type throw.
    void SetInteger(int _id, int _value);
    void SetBool(int _id, bool _value);
    void SetTrigger(int _id);
    void ResetTrigger(int _id);
    int GetInteger(int _id) const;
    bool GetBool(int _id) const;
    // Whether the trigger is set and not yet consumed.
    bool IsTriggerSet(int _id) const;

    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int _layerIndex) const;
    bool IsInTransition(int _layerIndex) const;

    void SetUpdateMode(AnimatorUpdateMode _mode) { updateMode = _mode; }
    AnimatorUpdateMode UpdateMode() const { return updateMode; }
    void SetSpeed(float _speed) { speed = _speed; }
    // While its pose moves, the next frame is asked for _seconds later instead of at once:
    // a slow fade looks the same at 30 pictures a second and wakes the window half as
    // often. 0 (the default): every frame.
    void SetFrameInterval(float _seconds) { frameInterval = _seconds; }

    // Behaviours of type T on every state of this animator, state order then order added.
    template <class T>
    std::vector<T*> GetBehaviours() const
    {
        std::vector<T*> found;
        for (const auto& stateBehaviours : behaviours) {
            for (const auto& behaviour : stateBehaviours) {
                if (auto* typed = dynamic_cast<T*>(behaviour.get())) {
                    found.push_back(typed);
                }
            }
        }
        return found;
    }

    template <class T>
    T* GetBehaviour() const
    {
        auto found = GetBehaviours<T>();
        return found.empty() ? nullptr : found.front();
    }

    // One step of the state machine; the engine calls it in the late-frame step with the
    // frame's (scaled or unscaled) duration. Tests may call it on an object outside a scene.
    void Update(float _deltaTime);
    // How long, in seconds of the animator's own clock (before speed), until its next step
    // can change anything: 0 while a pose moves, a transition or a state entry runs or a
    // parameter waits; otherwise the time to the clip's next key or to an exit-time
    // transition that can fire; nothing when it rests until someone sets a parameter.
    std::optional<float> NextChangeIn() const;

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    struct Parameter {
        int value = 0;     // what the getters see
        int effective = 0; // what transitions test
        bool pending = false;
        std::uint64_t stamp = 0;
    };
    struct Binding {
        std::unique_ptr<AnimationTarget> target;
        std::optional<AnimationValue> lastWritten;
    };

    std::uint64_t CurrentFrame() const;
    Parameter& ParameterOf(int _id, AnimatorParameterType _type, const char* _what);
    const Parameter& ParameterOf(int _id, AnimatorParameterType _type, const char* _what) const;
    void Change(Parameter& _parameter, int _value);
    void Reset(bool _isApplyingPose);
    void ApplyParameters(std::uint64_t _frame);
    const AnimatorTransition* FindTransition() const;
    bool ConditionsHold(const AnimatorTransition& _transition) const;
    void Fire(const AnimatorTransition& _transition);
    // Returns false when a behaviour reset or re-bound this animator meanwhile.
    bool Enter(std::size_t _stateIndex);
    // Returns whether any property was written.
    bool ApplyPose();
    // Asks the runtime for the frame in which this animator next changes something.
    void RequestNextFrame() const;
    float NormalizedTime() const;
    std::size_t IndexOfState(const std::string& _name) const;
    Binding& BindingFor(const std::string& _path, AnimatedProperty _property);
    const std::vector<Binding*>& TrackBindings(std::size_t _stateIndex);

    std::optional<AnimatorController> controller;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours; // per state
    std::vector<Parameter> parameters;                                          // per controller parameter
    std::map<std::pair<std::string, AnimatedProperty>, Binding> bindings;
    // Per state, the binding of each track of its clip, found on the state's first pose
    // (map nodes never move, so the pointers stay good until the controller changes).
    std::vector<std::vector<Binding*>> trackBindings;

    std::size_t currentState = 0;
    float stateTime = 0.0f;
    std::uint64_t stepsInState = 0;
    bool entryPending = false;
    std::uint64_t entryStamp = 0;

    bool inTransition = false;
    float transitionTime = 0.0f;
    float transitionDuration = 0.0f;
    std::vector<AnimationValue> transitionFrom; // per track of the destination clip

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;
    float frameInterval = 0.0f;
    std::uint64_t updates = 0;
    bool movedLastStep = false;
    std::uint64_t generation = 0;
};

} // namespace Engine
