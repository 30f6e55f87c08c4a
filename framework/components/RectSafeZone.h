// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Engine {
class RectTransform;
}

namespace Groundwork::Components {

// A rectangle kept inside the device's safe area by the CanvasSafeZone above it. Only the
// outermost zone is moved; zones inside it move along with it.
class RectSafeZone : public Engine::Component {
public:
    static constexpr const char* LOG_KEY = "RectSafeZone";

    RectSafeZone() = default;
    explicit RectSafeZone(bool _isOnlyTop) : isOnlyTop(_isOnlyTop) {}

    // Scene configuration: move only the top edge (a header under a notch).
    bool IsOnlyTop() const { return isOnlyTop; }
    void SetOnlyTop(bool _isOnlyTop) { isOnlyTop = _isOnlyTop; }

    // The zone's own rectangle; throws when its object has none.
    Engine::RectTransform& RectTr();

    // Sets the offsets the canvas computed (lower-left = _minPos, upper-right = _maxPos;
    // top-only zones change just the vertical upper-right offset), unless a parent or
    // any ancestor is itself a safe zone.
    void ApplyLimitsIfRoot(Engine::Vector2 _minPos, Engine::Vector2 _maxPos);

private:
    bool isOnlyTop = false;
    Engine::RectTransform* rectTr = nullptr;
};

} // namespace Groundwork::Components
