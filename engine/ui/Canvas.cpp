// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

CanvasMapping CanvasMapping::Fit(Vector2 _referenceSize, Vector2 _screenSize)
{
    CanvasMapping mapping;
    if (_referenceSize.x <= 0.0f || _referenceSize.y <= 0.0f || _screenSize.x <= 0.0f || _screenSize.y <= 0.0f) {
        // A minimised window: keep the conversions finite.
        mapping.scale = 1e-6f;
        return mapping;
    }
    mapping.scale = std::min(_screenSize.x / _referenceSize.x, _screenSize.y / _referenceSize.y);
    mapping.offset = {(_screenSize.x - _referenceSize.x * mapping.scale) * 0.5f,
                      (_screenSize.y - _referenceSize.y * mapping.scale) * 0.5f};
    return mapping;
}

ScreenColumns ScreenColumns::Of(Vector2 _columnReferenceSize, Vector2 _screenSize)
{
    ScreenColumns columns;
    columns.mapping = CanvasMapping::Fit(_columnReferenceSize, _screenSize);
    columns.column = columns.mapping.ToScreen(Rect{0.0f, 0.0f, _columnReferenceSize.x, _columnReferenceSize.y});
    const float side = (_screenSize.x - columns.column.width) * 0.5f;
    if (columns.mapping.scale <= 1e-6f || side < MIN_SIDE_WIDTH * columns.mapping.scale) {
        return columns;
    }
    // The phone screen a portrait window of this height shows: whole pixels, centred.
    const float width = std::max(1.0f, std::round(_columnReferenceSize.x * columns.mapping.scale));
    const float height = std::max(1.0f, std::round(_columnReferenceSize.y * columns.mapping.scale));
    const float x = std::floor((_screenSize.x - width) * 0.5f);
    const float y = std::floor((_screenSize.y - height) * 0.5f);
    columns.wide = true;
    columns.mapping = CanvasMapping::Fit(_columnReferenceSize, {width, height});
    columns.mapping.offset = {columns.mapping.offset.x + x, columns.mapping.offset.y + y};
    columns.column = {x, y, width, height};
    columns.left = {0.0f, y, x, height};
    columns.right = {x + width, y, _screenSize.x - x - width, height};
    return columns;
}

void Canvas::SetReferenceSize(Vector2 _size)
{
    if (_size.x <= 0.0f || _size.y <= 0.0f) {
        throw std::invalid_argument("A canvas needs a positive reference size");
    }
    referenceSize = _size;
}

Vector2 Canvas::CurrentScreen() const
{
    return Runtime::HasCurrent() ? Runtime::Current().GetApplication().ScreenSize() : DEFAULT_REFERENCE_SIZE;
}

const Rect* Canvas::SideOf(const ScreenColumns& _columns) const
{
    switch (area) {
    case CanvasArea::LeftOfColumn: return &_columns.left;
    case CanvasArea::RightOfColumn: return &_columns.right;
    case CanvasArea::Column: break;
    }
    return nullptr;
}

Vector2 Canvas::ReferenceSizeFor(Vector2 _screenSize) const
{
    if (area == CanvasArea::Column) {
        return referenceSize;
    }
    const ScreenColumns columns = ScreenColumns::Of(DEFAULT_REFERENCE_SIZE, _screenSize);
    const Rect* side = SideOf(columns);
    if (!columns.wide) {
        // No room: a tiny canvas keeps layouts finite; it is not drawn.
        return {1.0f, DEFAULT_REFERENCE_SIZE.y};
    }
    return {side->width / columns.mapping.scale, DEFAULT_REFERENCE_SIZE.y};
}

CanvasMapping Canvas::MappingFor(Vector2 _screenSize) const
{
    if (area == CanvasArea::Column) {
        return ScreenColumns::Of(referenceSize, _screenSize).mapping;
    }
    const ScreenColumns columns = ScreenColumns::Of(DEFAULT_REFERENCE_SIZE, _screenSize);
    CanvasMapping mapping;
    mapping.scale = columns.mapping.scale;
    if (columns.wide) {
        const Rect* side = SideOf(columns);
        mapping.offset = {side->x, columns.mapping.offset.y};
    }
    return mapping;
}

bool Canvas::IsShownOn(Vector2 _screenSize) const
{
    return area == CanvasArea::Column || ScreenColumns::Of(DEFAULT_REFERENCE_SIZE, _screenSize).wide;
}

Canvas* Canvas::Of(const SceneObject& _object)
{
    Canvas* outermost = nullptr;
    for (const SceneObject* node = &_object; node != nullptr; node = node->Parent()) {
        if (auto* canvas = node->GetComponent<Canvas>()) {
            outermost = canvas;
        }
    }
    return outermost;
}

} // namespace Engine
