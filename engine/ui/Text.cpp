#include "engine/ui/Text.h"

namespace Engine {

void Text::AppendDrawItems(const Rect& _screenRect, float _canvasToScreen, float _worldScale, float _alpha,
                           std::vector<DrawItem>& _out) const
{
    Color drawn = DrawnColor();
    drawn.a *= _alpha;
    if (drawn.a <= 0.0f || content.empty() || fontSize <= 0.0f || _worldScale <= 0.0f) {
        return;
    }
    DrawItem item;
    item.shape = DrawShape::Text;
    item.rect = _screenRect;
    item.color = drawn;
    item.text = content;
    item.fontSize = fontSize * _canvasToScreen;
    item.scale = _worldScale;
    item.bold = bold;
    item.wrap = wrapping;
    item.alignment = alignment;
    _out.push_back(std::move(item));
}

} // namespace Engine
