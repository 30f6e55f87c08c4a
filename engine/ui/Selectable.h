// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class Graphic;

// The colours a selectable tints its target graphic with, by state. The tint is the
// state's colour times the multiplier; it fades to a new state's tint in fadeDuration
// seconds of unscaled time.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The base of buttons and toggles: a pressable thing that shows its state by tinting a
// target graphic (the Graphic on its own object unless set). States, first match wins:
// disabled (not interactable, itself or through a canvas group), pressed (a pointer went
// down on it and is still over it), selected (the last thing pressed, until something
// else is), highlighted (the mouse is over it), normal.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& _colors) { colors = _colors; }

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool _isInteractable) { interactable = _isInteractable; }
    // Interactable itself and allowed by every canvas group above it.
    bool IsEffectivelyInteractable() const;

    // Optional: without one, the button's own graphic is taken when it is enabled.
    Graphic* TargetGraphic() const { return targetGraphic.Find(); }
    void SetTargetGraphic(Graphic* _graphic) { targetGraphic.Set(_graphic); }

    SelectionState CurrentState() const;
    // The mouse is over it (also while it shows another state, such as selected).
    bool IsPointerInside() const { return pointerInside; }
    bool IsSelected() const { return selected; }
    // Called by the event system when a press picks this one or another.
    void SetSelected(bool _isSelected) { selected = _isSelected; }
    // The tint the state asks for (the target graphic reaches it after the fade).
    Color StateTint() const;

    void OnPointerDown(const PointerEventData& _event) override;
    void OnPointerUp(const PointerEventData& _event) override;
    void OnPointerClick(const PointerEventData& _event) override;
    void OnPointerEnter(const PointerEventData& _event) override;
    void OnPointerExit(const PointerEventData& _event) override;

protected:
    // A click while effectively interactable.
    virtual void OnClicked() = 0;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    void SnapTint();

    ColorBlock colors;
    bool interactable = true;
    SceneRef<Graphic> targetGraphic{*this, "its target graphic"};
    bool pointerDown = false;
    bool pointerInside = false;
    bool selected = false;
    Color fadeFrom;
    Color fadeTo;
    float fadeElapsed = 0.0f;
    bool fading = false;
};

} // namespace Engine
