// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"

namespace Engine {

// Fades and gates a whole subtree: alpha multiplies the colour of everything below;
// without `interactable` the buttons and toggles below show disabled and ignore presses;
// without `blocksRaycasts` nothing below takes or stops pointer presses (they fall
// through to whatever lies underneath). Nested groups multiply and combine.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float _alpha) { alpha = _alpha; }
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool _isInteractable) { interactable = _isInteractable; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool _isBlocking) { blocksRaycasts = _isBlocking; }

    // What the enabled groups on this object and its ancestors add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject& _object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace Engine
