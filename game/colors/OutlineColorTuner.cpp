// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/OutlineColorTuner.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Numora::Colors {

void OutlineColorTuner::ApplyProfile(const ColorsTheme& _profile)
{
    color = _profile.ColorOf(ColoredType::TEXT);
    hasColor = true;
    Refresh();
}

bool OutlineColorTuner::IsHighlighted() const
{
    const auto* selectable = Object().GetComponent<Engine::Selectable>();
    return selectable != nullptr && selectable->IsPointerInside() && selectable->IsEffectivelyInteractable();
}

void OutlineColorTuner::OnLateFrame() { Refresh(); }

void OutlineColorTuner::Refresh()
{
    if (!hasColor) {
        return;
    }
    const bool highlighted = IsHighlighted();
    Object().RequireComponent<Engine::Image>().SetOutline(highlighted ? HOVER_WIDTH : WIDTH,
                                                          color.WithAlpha(highlighted ? HOVER_ALPHA : ALPHA));
}

} // namespace Numora::Colors
