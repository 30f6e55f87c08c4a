// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace Engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& _object)
{
    Effect effect;
    for (const SceneObject* node = &_object; node != nullptr; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group != nullptr && group->IsEnabled()) {
                effect.alpha *= group->alpha;
                effect.interactable = effect.interactable && group->interactable;
                effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            }
        }
    }
    return effect;
}

} // namespace Engine
