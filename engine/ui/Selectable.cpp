// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Selectable.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

// Tracks pointer flags and selection, derives one state from them and fades the target graphic's
// tint towards that state's colour. The handlers only change flags or pass a click on to
// OnClicked; no state is stored, so OnLateFrame notices a change, including one made by a canvas
// group, by comparing the wanted tint with the last fade target.
bool Selectable::IsEffectivelyInteractable() const
{
    return interactable && CanvasGroup::EffectOn(Object()).interactable;
}

SelectionState Selectable::CurrentState() const
{
    if (!IsEffectivelyInteractable()) {
        return SelectionState::Disabled;
    }
    // Leaving the object keeps pointerDown set, so dragging back over it before release shows it
    // pressed again.
    if (pointerDown && pointerInside) {
        return SelectionState::Pressed;
    }
    if (selected) {
        return SelectionState::Selected;
    }
    if (pointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

Color Selectable::StateTint() const
{
    Color tint = colors.normalColor;
    switch (CurrentState()) {
    case SelectionState::Normal: tint = colors.normalColor; break;
    case SelectionState::Highlighted: tint = colors.highlightedColor; break;
    case SelectionState::Pressed: tint = colors.pressedColor; break;
    case SelectionState::Selected: tint = colors.selectedColor; break;
    case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    return tint * colors.colorMultiplier;
}

void Selectable::OnPointerDown(const PointerEventData&)
{
    if (!IsEffectivelyInteractable()) {
        return;
    }
    pointerDown = true;
    if (EventSystem* events = EventSystem::Current()) {
        events->SetSelected(this);
    }
}

void Selectable::OnPointerUp(const PointerEventData&) { pointerDown = false; }

void Selectable::OnPointerClick(const PointerEventData&)
{
    // Checked again here because the object may have been disabled or blocked since the press.
    if (IsActiveAndEnabled() && IsEffectivelyInteractable()) {
        OnClicked();
    }
}

void Selectable::OnPointerEnter(const PointerEventData&) { pointerInside = true; }

void Selectable::OnPointerExit(const PointerEventData&) { pointerInside = false; }

void Selectable::OnEnable()
{
    if (!targetGraphic.IsSet()) {
        targetGraphic.Set(Object().GetComponent<Graphic>());
    }
    SnapTint();
}

// Pointer flags are dropped so that a button disabled in mid-press does not come back looking
// pressed or highlighted.
void Selectable::OnDisable()
{
    pointerDown = false;
    pointerInside = false;
    if (EventSystem* events = EventSystem::Current()) {
        events->Forget(*this);
    }
    selected = false;
}

void Selectable::SnapTint()
{
    // Setting fadeTo as well keeps the next late frame from starting a fade to the tint already
    // shown.
    fadeTo = StateTint();
    fading = false;
    if (targetGraphic.IsSet()) {
        targetGraphic->SetTint(fadeTo);
    }
}

void Selectable::OnLateFrame()
{
    if (!targetGraphic.IsSet()) {
        return;
    }
    const Color wanted = StateTint();
    if (!(wanted == fadeTo)) {
        // Starting from the tint now on the graphic lets a state change in mid-fade continue
        // without a jump.
        fadeFrom = targetGraphic->Tint();
        fadeTo = wanted;
        fadeElapsed = 0.0f;
        fading = colors.fadeDuration > 0.0f;
        if (!fading) {
            targetGraphic->SetTint(wanted);
        }
    }
    if (fading) {
        fadeElapsed += Runtime::Current().GetTime().UnscaledDeltaTime();
        // With a duration of 0.1, a step of 0.025 gives t = 0.25; a long frame is capped at 1 and
        // lands exactly on fadeTo.
        const float t = std::min(1.0f, fadeElapsed / colors.fadeDuration);
        fading = t < 1.0f;
        targetGraphic->SetTint(fading ? Color::Lerp(fadeFrom, fadeTo, t) : fadeTo);
        if (fading) {
            // Another frame is requested only while the fade is unfinished, so the last step
            // requests none.
            Runtime::Current().RequestFrame();
        }
    }
}

} // namespace Engine
