// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/progress/ChartGraphic.h"

#include "game/colors/ColorsTheme.h"
#include "game/colors/Contrast.h"

#include <algorithm>

namespace Numora::UIElements::Progress {

void ChartGraphic::ApplyProfile(const Colors::ColorsTheme& _profile)
{
    inkColor = _profile.ColorOf(Colors::ColoredType::TEXT);
    // The chart sits on a card: the bars are darkened (or lightened) toward the ink just
    // enough to stand 3:1 from it, as every indicator does.
    const Engine::Color& card = _profile.ColorOf(Colors::ColoredType::BUTTON);
    barColor = Colors::Strengthened(_profile.ColorOf(barRole), inkColor, card, INDICATOR_RATIO);
}

void ChartGraphic::AppendDrawItems(const Engine::Rect& _screenRect, float _canvasToScreen, float _worldScale,
                                   float _alpha, std::vector<Engine::DrawItem>& _out) const
{
    const float alpha = _alpha * Tint().a;
    if (alpha <= 0.0f || _screenRect.width <= 0.0f || _screenRect.height <= 0.0f) {
        return;
    }
    const float pixel = _canvasToScreen * _worldScale;
    auto coloured = [alpha](Engine::Color _color, float _share) {
        _color.a *= alpha * _share;
        return _color;
    };

    Engine::DrawItem base;
    base.shape = Engine::DrawShape::Rectangle;
    base.rect = {_screenRect.x, _screenRect.y, _screenRect.width, std::max(1.0f, 2.0f * pixel)};
    base.color = coloured(inkColor, BASE_SHARE);
    _out.push_back(base);

    const std::size_t slots = std::max(bars.size(), line.size());
    if (slots == 0) {
        return;
    }
    const float slot = _screenRect.width / static_cast<float>(slots);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const float height = std::clamp(bars[i], 0.0f, 1.0f) * _screenRect.height;
        if (height <= 0.0f) {
            continue;
        }
        Engine::DrawItem bar;
        bar.shape = Engine::DrawShape::Rectangle;
        const float width = slot * BAR_SHARE;
        bar.rect = {_screenRect.x + slot * static_cast<float>(i) + (slot - width) * 0.5f, _screenRect.y, width,
                    std::max(height, pixel * 3.0f)};
        bar.color = coloured(barColor, 1.0f);
        _out.push_back(bar);
    }

    // One polyline per unbroken run of values; a lone value shows as a dot.
    const float width = LINE_WIDTH * pixel;
    Engine::DrawItem run;
    auto flush = [&] {
        if (!run.points.empty()) {
            if (run.points.size() == 1) {
                run.points.push_back(run.points.front());
            }
            float left = run.points.front().x;
            float right = left;
            float bottom = run.points.front().y;
            float top = bottom;
            for (const Engine::Vector2& point : run.points) {
                left = std::min(left, point.x);
                right = std::max(right, point.x);
                bottom = std::min(bottom, point.y);
                top = std::max(top, point.y);
            }
            run.shape = Engine::DrawShape::Polyline;
            run.lineWidth = width;
            run.color = coloured(inkColor, 1.0f);
            run.rect = {left - width * 0.5f, bottom - width * 0.5f, right - left + width, top - bottom + width};
            _out.push_back(run);
        }
        run = Engine::DrawItem{};
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!line[i]) {
            flush();
            continue;
        }
        const float x = _screenRect.x + slot * (static_cast<float>(i) + 0.5f);
        const float y = _screenRect.y + std::clamp(*line[i], 0.0f, 1.0f) * _screenRect.height;
        run.points.push_back({x, y});
    }
    flush();
}

} // namespace Numora::UIElements::Progress
