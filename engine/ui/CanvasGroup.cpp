// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace Engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& _object)
{
    Effect effect;
    for (const SceneObject* node = &_object; node != nullptr; node = node->Parent()) {
        node->ForEachComponent<CanvasGroup>([&effect](const CanvasGroup& _group) {
            if (_group.IsEnabled()) {
                effect.alpha *= _group.alpha;
                effect.interactable = effect.interactable && _group.interactable;
                effect.blocksRaycasts = effect.blocksRaycasts && _group.blocksRaycasts;
            }
        });
    }
    return effect;
}

} // namespace Engine
