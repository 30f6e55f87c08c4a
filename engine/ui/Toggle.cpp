// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Toggle.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

void Toggle::SetIsOn(bool _isOn)
{
    if (isOn == _isOn) {
        return;
    }
    isOn = _isOn;
    ShowGraphic(!IsActiveAndEnabled());
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool _isOn)
{
    if (isOn == _isOn) {
        return;
    }
    isOn = _isOn;
    ShowGraphic(!IsActiveAndEnabled());
}

void Toggle::SetOnGraphic(Graphic* _graphic)
{
    graphic.Set(_graphic);
    ShowGraphic(true);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowGraphic(true);
}

void Toggle::ShowGraphic(bool _isInstant)
{
    if (!graphic.IsSet()) {
        return;
    }
    if (_isInstant) {
        graphicAlpha = isOn ? 1.0f : 0.0f;
        graphic->SetTint(graphic->Tint().WithAlpha(graphicAlpha));
    }
}

void Toggle::OnLateFrame()
{
    Selectable::OnLateFrame();
    if (!graphic.IsSet()) {
        return;
    }
    const float wanted = isOn ? 1.0f : 0.0f;
    if (graphicAlpha != wanted) {
        const float duration = std::max(Colors().fadeDuration, 0.0001f);
        const float step = Runtime::Current().GetTime().UnscaledDeltaTime() / duration;
        graphicAlpha = wanted > graphicAlpha ? std::min(wanted, graphicAlpha + step) : std::max(wanted, graphicAlpha - step);
        graphic->SetTint(graphic->Tint().WithAlpha(graphicAlpha));
        if (graphicAlpha != wanted) {
            Runtime::Current().RequestFrame();
        }
    }
}

} // namespace Engine
