// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/components/ToggleButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <stdexcept>

namespace Groundwork::Components {

// Keeps a button's picture in step with a toggle and passes the toggle's changes on as its own
// event. The subscription made in OnEnable and dropped in OnDisable leads to OnToggleChanged,
// while SetValue suspends it to change the toggle silently.
void ToggleButton::SetSprites(std::string _onSprite, std::string _offSprite)
{
    onSprite = std::move(_onSprite);
    offSprite = std::move(_offSprite);
}

bool ToggleButton::Value() const { return RequireToggle().IsOn(); }

void ToggleButton::SetValue(bool _value)
{
    // Remembered so that a disabled button does not end up subscribed after the call.
    const bool wasListening = toggleListener.IsActive();
    if (wasListening) {
        Unsubscribe();
    }
    RequireToggle().SetIsOn(_value);
    // With the listener removed, OnToggleChanged does not run, so the picture is refreshed here.
    RefreshView();
    if (wasListening) {
        Subscribe();
    }
}

void ToggleButton::OnToggleChanged(bool /*_value*/)
{
    RefreshView();
    toggleEvent.Invoke(RequireToggle().IsOn());
}

void ToggleButton::OnEnable()
{
    BaseObject::OnEnable();
    RefreshView();
    Subscribe();
}

void ToggleButton::OnDisable()
{
    Unsubscribe();
    BaseObject::OnDisable();
}

void ToggleButton::RefreshView()
{
    Engine::Image& image = btnImg.Get();
    const std::string& sprite = RequireToggle().IsOn() ? onSprite : offSprite;
    // An empty path leaves the current picture in place, and a picture already shown is not set
    // again.
    if (!sprite.empty() && image.Picture() != sprite) {
        image.SetPicture(sprite);
    }
}

void ToggleButton::Subscribe()
{
    // Keeps it to one subscription; a second would report each change twice.
    if (!toggleListener.IsActive()) {
        toggleListener = RequireToggle().OnValueChanged().AddListener("ToggleButton.OnToggleChanged",
                                                                      [this](bool _value) { OnToggleChanged(_value); });
    }
}

void ToggleButton::Unsubscribe()
{
    toggleListener.Reset();
}

} // namespace Groundwork::Components
