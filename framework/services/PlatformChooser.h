// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/services/PlatformServices.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
} // namespace Engine

namespace Groundwork::Services {

// The desktop's stand-in for a phone's app chooser: a sheet that slides up over the game
// with a title, one button per way of handling the request, and Cancel. A tap on an
// option runs it and closes the sheet; a tap outside the sheet, Cancel or the back key
// closes it. While it shows, the back key is the chooser's: the game does not see it.
// It lives on a root of its own (kept across scene loads) with a canvas above every
// other, and goes away by itself when its hide animation has played.
//
// Its buttons carry scene-bound handler names ("PlatformChooser.OnMailPressed", ...), so
// automation can tap them like any other button.
class PlatformChooser : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "PlatformChooser";
    static constexpr int SORT_ORDER = 1000;

    using Option = Engine::PlatformServices::ChooserOption;

    // Builds and shows a chooser; one already showing is replaced. The texts come from the
    // caller, which knows the player's language.
    static PlatformChooser& Show(Engine::Runtime& _runtime, const std::string& _title, std::vector<Option> _options,
                                 const std::string& _cancelLabel);
    // Makes this sheet the chooser of _platform's e-mail and share requests in _runtime.
    static void Install(Engine::PlatformServices& _platform, Engine::Runtime& _runtime);

    const std::string& Title() const { return title; }
    bool IsClosing() const { return closing; }
    // Plays the hide animation; the object is destroyed when it has played.
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pick(std::size_t _index);

    std::string title;
    std::vector<Option> options;
    bool closing = false;
    Engine::Subscription backHook;
};

} // namespace Groundwork::Services
