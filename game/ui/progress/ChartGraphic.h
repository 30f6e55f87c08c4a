// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ui/Graphic.h"
#include "game/colors/ColoredType.h"
#include "game/colors/IColorTuner.h"

#include <optional>
#include <vector>

namespace Numora::UIElements::Progress {

// A small chart drawn with the engine's own shapes: one bar per slot, heights 0 to 1 of
// the rectangle, a thin base line, and optionally a line through one value per slot
// (broken where a slot has none). Bars take the theme's colour of their role, moved
// toward the text colour until they read 3:1 on the card; the line and the base line take
// the text colour, so all read on the card in either theme.
class ChartGraphic final : public Engine::Graphic, public Colors::IColorTuner {
public:
    static constexpr float LINE_WIDTH = 6.0f; // canvas units
    static constexpr float BAR_SHARE = 0.62f; // of a slot's width
    // Bars and the base line stand this far from the card (BUTTON) in either theme.
    static constexpr float INDICATOR_RATIO = 3.0f;
    // The base line: the text colour, softened but still 3:1 on the card.
    static constexpr float BASE_SHARE = 0.6f;

    ChartGraphic() : Graphic(false) {}

    void SetBars(std::vector<float> _heights) { bars = std::move(_heights); }
    void SetLine(std::vector<std::optional<float>> _values) { line = std::move(_values); }
    void SetBarRole(Colors::ColoredType _role) { barRole = _role; }
    const std::vector<float>& Bars() const { return bars; }
    const std::vector<std::optional<float>>& Line() const { return line; }

    void ApplyProfile(const Colors::ColorsTheme& _profile) override;
    void AppendDrawItems(const Engine::Rect& _screenRect, float _canvasToScreen, float _worldScale, float _alpha,
                         std::vector<Engine::DrawItem>& _out) const override;

private:
    std::vector<float> bars;
    std::vector<std::optional<float>> line;
    Colors::ColoredType barRole = Colors::ColoredType::ANSWER_BLUE;
    Engine::Color barColor{0.24f, 0.55f, 0.95f, 1.0f};
    Engine::Color inkColor{0.95f, 0.95f, 0.97f, 1.0f};
};

} // namespace Numora::UIElements::Progress
