// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Image.h"

#include <algorithm>

namespace Engine {

// Keeps an image's look as plain settings and turns them into draw items on request. The setters
// only store values and pick the shape; AppendDrawItems reads them afresh on each call, combines
// them with the tint, scales and alpha, and appends zero, one or two items.
void Image::SetRounded(float _cornerRadius)
{
    shape = ImageShape::RoundedRectangle;
    cornerRadius = _cornerRadius;
}

void Image::SetPicture(std::string _assetPath)
{
    picture = std::move(_assetPath);
    shape = ImageShape::Picture;
}

void Image::AppendDrawItems(const Rect& _screenRect, float _canvasToScreen, float _worldScale, float _alpha,
                            std::vector<DrawItem>& _out) const
{
    Color drawn = DrawnColor();
    drawn.a *= _alpha;
    if (drawn.a <= 0.0f || _screenRect.width <= 0.0f || _screenRect.height <= 0.0f) {
        return;
    }
    DrawItem item;
    item.rect = _screenRect;
    item.color = drawn;
    switch (shape) {
    case ImageShape::Rectangle: item.shape = DrawShape::Rectangle; break;
    case ImageShape::RoundedRectangle:
        item.shape = DrawShape::RoundedRectangle;
        // The radius is stored in canvas units, so both scales apply: 8 units at 1.5 and 0.5 give
        // 6.
        item.cornerRadius = std::max(0.0f, cornerRadius * _canvasToScreen * _worldScale);
        break;
    case ImageShape::Circle: item.shape = DrawShape::Circle; break;
    case ImageShape::Picture:
        item.shape = DrawShape::Picture;
        item.picture = picture;
        item.preserveAspect = preserveAspect;
        break;
    }
    const float border = outlineWidth * _canvasToScreen * _worldScale;
    // The border needs room on both sides: at border 3, a rectangle 6 wide gets the plain fill
    // alone.
    if (border > 0.0f && outlineColor.a > 0.0f && item.shape != DrawShape::Picture &&
        _screenRect.width > 2.0f * border && _screenRect.height > 2.0f * border) {
        // The border is the whole shape in the outline's colour with the fill inset over it.
        DrawItem outer = item;
        outer.color = outlineColor;
        outer.color.a *= _alpha * DrawnColor().a;
        item.rect = {_screenRect.x + border, _screenRect.y + border, _screenRect.width - 2.0f * border,
                     _screenRect.height - 2.0f * border};
        // Taking the border off the radius keeps both corner arcs concentric: 12 with border 3
        // leaves 9.
        item.cornerRadius = std::max(0.0f, item.cornerRadius - border);
        _out.push_back(std::move(outer));
    }
    _out.push_back(std::move(item));
}

} // namespace Engine
