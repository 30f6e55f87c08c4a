// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes/GalleryPopupAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace Numora::App {

namespace {

// Gives the popup an animator with three states and lets callers start its exit. The popup begins
// in Shown, a "Hide" trigger moves it to Hiding, and the end of that clip leads to Hidden, where a
// behaviour switches the object off. No transition leaves Hidden.
const int TRIGGER_HIDE = Engine::Animator::StringToHash("Hide");

class PopupHiddenRouter final : public Engine::StateMachineBehaviour {
public:
    // Runs on entering Hidden, so the object goes inactive only after the fade and shrink are
    // done.
    void OnStateEnter(Engine::Animator& _animator, const Engine::AnimatorStateInfo&, int) override
    {
        _animator.Object().SetActive(false);
    }
};

} // namespace

void AddGalleryPopupAnimation(Engine::SceneObject& _popup)
{
    using Engine::AnimatedProperty;
    using Engine::Ease;
    const Engine::Vector2 small{0.9f, 0.9f};
    const Engine::Vector2 full{1.0f, 1.0f};

    Engine::AnimationClip show("Show");
    show.Tween("", AnimatedProperty::Alpha, 0.0f, 1.0f, 0.2f, Ease::EaseOut)
        .Tween("Dialog", AnimatedProperty::Scale, small, full, 0.2f, Ease::EaseOut)
        .Tween("DialogShadow", AnimatedProperty::Scale, small, full, 0.2f, Ease::EaseOut);
    Engine::AnimationClip hide("Hide");
    hide.Tween("", AnimatedProperty::Alpha, 1.0f, 0.0f, 0.15f, Ease::EaseIn)
        .Tween("Dialog", AnimatedProperty::Scale, full, small, 0.15f, Ease::EaseIn)
        .Tween("DialogShadow", AnimatedProperty::Scale, full, small, 0.15f, Ease::EaseIn);

    Engine::AnimatorController controller;
    controller.AddTrigger("Hide");
    controller.AddState("Shown", std::move(show));
    controller.AddState("Hiding", std::move(hide));
    controller.AddState("Hidden").AddBehaviour<PopupHiddenRouter>();
    controller.AddTransition("Shown", "Hiding").If("Hide");
    // Exit time 1.0 means the whole clip: all three hide tweens last 0.15 s, so none is cut short.
    controller.AddTransition("Hiding", "Hidden").ExitTime(1.0f);
    _popup.AddComponent<Engine::Animator>(std::move(controller));
}

void HideGalleryPopup(Engine::SceneObject& _popup)
{
    // A popup that is already inactive has no exit to play, so the call does nothing.
    if (_popup.IsActiveInHierarchy()) {
        _popup.RequireComponent<Engine::Animator>().SetTrigger(TRIGGER_HIDE);
    }
}

} // namespace Numora::App
