// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ui/CanvasGroup.h"

namespace Engine {

// A canvas group that hides its subtree while the player has the game paused, so a paused
// task cannot be read or answered (no free thinking time). The pause screen switches every
// one of them; otherwise it is fully shown and lets everything through.
class HideWhilePaused final : public CanvasGroup {
public:
    void SetHidden(bool _isHidden)
    {
        SetAlpha(_isHidden ? 0.0f : 1.0f);
        SetInteractable(!_isHidden);
        SetBlocksRaycasts(!_isHidden);
    }
    bool IsHidden() const { return Alpha() == 0.0f; }
};

} // namespace Engine
