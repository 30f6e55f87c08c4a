// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Text.h"

namespace Engine {

namespace {

constexpr const char* MINUS_SIGN = "\u2212";

} // namespace

std::string Text::DrawnContent() const
{
    if (!mathMinus) {
        return content;
    }
    std::string drawn;
    drawn.reserve(content.size() + 8);
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        const bool binary = c == '-' && i > 0 && content[i - 1] == ' ' && i + 1 < content.size() && content[i + 1] == ' ';
        const bool negative = c == '-' && i > 0 && content[i - 1] == '(';
        if (binary || negative) {
            drawn += MINUS_SIGN;
        } else {
            drawn += c;
        }
    }
    return drawn;
}

DrawItem Text::MakeDrawItem(const Rect& _screenRect, float _canvasToScreen, float _worldScale) const
{
    DrawItem item;
    item.shape = DrawShape::Text;
    item.rect = _screenRect;
    item.color = DrawnColor();
    item.text = DrawnContent();
    item.fontSize = fontSize * _canvasToScreen;
    item.minFontSize = minFontSize * _canvasToScreen;
    item.breakOutsideBrackets = breakOutsideBrackets;
    item.scale = _worldScale;
    item.bold = bold;
    item.wrap = wrapping;
    item.alignment = alignment;
    return item;
}

void Text::AppendDrawItems(const Rect& _screenRect, float _canvasToScreen, float _worldScale, float _alpha,
                           std::vector<DrawItem>& _out) const
{
    Color drawn = DrawnColor();
    drawn.a *= _alpha;
    if (drawn.a <= 0.0f || content.empty() || fontSize <= 0.0f || _worldScale <= 0.0f) {
        return;
    }
    DrawItem item = MakeDrawItem(_screenRect, _canvasToScreen, _worldScale);
    item.color = drawn;
    _out.push_back(std::move(item));
}

} // namespace Engine
