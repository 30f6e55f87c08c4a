// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/components/RectSafeZone.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Groundwork::Components {

// Moves a zone's rectangle to the limits its canvas worked out, looking the rectangle up on first
// use and keeping the pointer.
Engine::RectTransform& RectSafeZone::RectTr()
{
    if (rectTr == nullptr) {
        rectTr = &Object().RequireComponent<Engine::RectTransform>();
    }
    return *rectTr;
}

void RectSafeZone::ApplyLimitsIfRoot(Engine::Vector2 _minPos, Engine::Vector2 _maxPos)
{
    // Searches the whole ancestor chain, since plain objects may sit between two zones; a nested
    // zone that took the limits too would be inset twice.
    for (const Engine::SceneObject* node = Object().Parent(); node != nullptr; node = node->Parent()) {
        if (node->GetComponent<RectSafeZone>() != nullptr) {
            return;
        }
    }
    Engine::RectTransform& rect = RectTr();
    if (isOnlyTop) {
        rect.SetOffsetMax({rect.OffsetMax().x, _maxPos.y});
        return;
    }
    rect.SetOffsetMin(_minPos);
    rect.SetOffsetMax(_maxPos);
}

} // namespace Groundwork::Components
