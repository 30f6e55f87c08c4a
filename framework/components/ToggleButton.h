// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/BaseObject.h"
#include "framework/SimpleEvent.h"

#include <string>

namespace Engine {
class Image;
class Toggle;
} // namespace Engine

namespace Groundwork::Components {

// Turns an on/off toggle into a button with two pictures. Changes the player makes are
// reported through ToggleEvent with the toggle's new state; changes made in code with
// SetValue stay silent. While enabled it listens to the toggle (as
// "ToggleButton.OnToggleChanged", so automation can find it); the picture is refreshed
// from the toggle's state each time it is enabled.
class ToggleButton : public BaseObject {
public:
    // Scene configuration; the toggle and the image must be set before the button is
    // enabled. Pictures are asset paths ("ui/sound-on.png").
    void SetToggle(Engine::Toggle* _toggle) { toggle.Set(_toggle); }
    void SetButtonImage(Engine::Image* _btnImg) { btnImg.Set(_btnImg); }
    void SetSprites(std::string _onSprite, std::string _offSprite);

    Engine::Toggle* Toggle() const { return toggle.Find(); }
    BoolEvent& ToggleEvent() { return toggleEvent; }

    bool Value() const;
    // Sets the toggle without raising ToggleEvent and shows the matching picture; works
    // while the button is inactive too.
    void SetValue(bool _value);
    // The toggle's change notification: refreshes the picture and raises ToggleEvent
    // with the toggle's own state.
    void OnToggleChanged(bool _value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshView();
    void Subscribe();
    void Unsubscribe();
    Engine::Toggle& RequireToggle() const { return toggle.Get(); }

    Engine::SceneRef<Engine::Toggle> toggle{*this, "its toggle"};
    Engine::SceneRef<Engine::Image> btnImg{*this, "its image"};
    std::string onSprite;
    std::string offSprite;
    BoolEvent toggleEvent;
    Engine::Subscription toggleListener;
};

} // namespace Groundwork::Components
