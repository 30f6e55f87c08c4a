// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"
#include "game/colors/BaseColorTuner.h"

namespace Numora::Colors {

// Draws the image on its object with a border in the theme's TEXT colour, softened so it
// stands out from the page in either theme (buttons and indicators keep a clear edge
// whatever their fill). On a button the border turns full strength and wider while the
// pointer is over it: the highlighted state every button shows.
class OutlineColorTuner final : public BaseColorTuner {
public:
    static constexpr float WIDTH = 5.0f;
    static constexpr float HOVER_WIDTH = 9.0f;
    static constexpr float ALPHA = 0.55f;
    static constexpr float HOVER_ALPHA = 1.0f;

    // Throws when the object has no image or the theme lacks TEXT.
    void ApplyProfile(const ColorsTheme& _profile) override;
    bool IsHighlighted() const;

protected:
    void OnLateFrame() override;

private:
    void Refresh();

    Engine::Color color;
    bool hasColor = false;
};

} // namespace Numora::Colors
