// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// An on/off switch: a click flips it. OnValueChanged is raised with the new state on every
// real change made by a click or SetIsOn; SetIsOnWithoutNotify changes it silently. The
// optional graphic (a check mark, a knob) is shown when on and faded out when off.
class Toggle : public Selectable {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool _isOn);
    void SetIsOnWithoutNotify(bool _isOn);
    Event<bool>& OnValueChanged() { return onValueChanged; }
    const Event<bool>& OnValueChanged() const { return onValueChanged; }

    Graphic* OnGraphic() const { return graphic.Find(); }
    void SetOnGraphic(Graphic* _graphic);

protected:
    void OnClicked() override { SetIsOn(!isOn); }
    void OnEnable() override;
    void OnLateFrame() override;

private:
    void ShowGraphic(bool _isInstant);

    bool isOn = false;
    SceneRef<Graphic> graphic{*this, "its on graphic"};
    float graphicAlpha = 1.0f;
    Event<bool> onValueChanged;
};

} // namespace Engine
