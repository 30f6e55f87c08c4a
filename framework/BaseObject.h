// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace Groundwork {

// The base of the framework's own components: screens, areas, elements, managers. It
// knows whether its object is playing a hide animation at whose end it switches itself
// off, so that being switched off from outside meanwhile still leaves it off.
class BaseObject : public Engine::Component {
public:
    static constexpr const char* LOG_KEY = "BaseObject";

    bool IsDeactivating() const { return isDeactivating; }
    void SetDeactivating(bool _isDeactivating) { isDeactivating = _isDeactivating; }
    // The object's own active flag, whatever its parents.
    bool IsActive() const { return Object().IsActiveSelf(); }
    const std::string& ObjectName() const { return Object().Name(); }

    // Clears IsDeactivating, then sets the object's own active flag.
    virtual void SetActive(bool _isActive);
    // The whole object goes at the end of the frame.
    void DestroyObject();

protected:
    void OnEnable() override {}
    // Switched off while hiding: stay off in our own right, so a parent that comes back
    // does not bring a half-hidden object back with it.
    void OnDisable() override;

private:
    bool isDeactivating = false;
};

} // namespace Groundwork
