// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"

namespace Groundwork::Components {

// The base of components that exist only while developing (meters, debug overlays). A
// production build must hold none: there their start raises an error, which makes the
// application director quit. A development build is CMake's Debug build type or the
// NUMORA_DEVELOP option.
class DevelopComponent : public Engine::Component {
public:
    static constexpr const char* LOG_KEY = "DevelopComponent";
#if defined(NUMORA_DEVELOP_BUILD) && NUMORA_DEVELOP_BUILD
    static constexpr bool IS_DEVELOP_BUILD = true;
#else
    static constexpr bool IS_DEVELOP_BUILD = false;
#endif

    // Removes the object at once when no frame is running (scene building, set-up code).
    // During a frame it switches the object off at once and the engine removes it at the
    // end of the frame, so nothing on it starts, also when another component's start
    // asks for this earlier in the same frame.
    void DestroyObject();

    // Throws "DevelopComponent must be destroyed in production build!" unless
    // _isDevelopBuild; the start hook asks it with IS_DEVELOP_BUILD.
    static void CheckBuild(bool _isDevelopBuild);

protected:
    // Overrides call this first. Does nothing when the object is already being destroyed.
    void OnStart() override;
};

} // namespace Groundwork::Components
