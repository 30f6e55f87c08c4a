// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/BaseObject.h"

#include <string>

namespace Groundwork {

class SceneDirector;

// One screen of a scene. Shown screens fill their localized texts from the current string
// table; the scene director hands the current screen the back key.
class ScreenController : public BaseObject {
public:
    ScreenController() = default;
    // Tells the director that registered it, so that it never reaches a screen that is gone.
    ~ScreenController() override;

    const std::string& ControllerObjName() const { return ObjectName(); }
    bool IsShow() const { return IsActive(); }

    // Called once, when the scene director registers the screen.
    virtual void Init() {}
    // Active (which clears IsDeactivating), then the localized texts are refreshed.
    virtual void Show();
    // Switches the screen's object off; IsDeactivating is left as it is.
    virtual void Hide();
    virtual void OnUserBackPressed() {}

    // Every localization item below the screen, inactive ones too, gets its text anew.
    void RefreshStaticLocalization();

private:
    friend class SceneDirector;
    // The director that registered this screen, while both live.
    SceneDirector* director = nullptr;
};

} // namespace Groundwork
