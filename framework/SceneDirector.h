#pragma once
#include "engine/core/Component.h"

namespace Groundwork {

// The one director of a scene; the application director hands it the back key.
class SceneDirector : public Engine::Component {
public:
    static constexpr const char* LOG_KEY = "SceneDirector";

    virtual void OnUserBackPressed() = 0;
};

} // namespace Groundwork
