// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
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

void Canvas::SetReferenceSize(Vector2 _size)
{
    if (_size.x <= 0.0f || _size.y <= 0.0f) {
        throw std::invalid_argument("A canvas needs a positive reference size");
    }
    referenceSize = _size;
}

CanvasMapping Canvas::Mapping() const
{
    const Vector2 screen = Runtime::HasCurrent() ? Runtime::Current().GetApplication().ScreenSize() : referenceSize;
    return CanvasMapping::Fit(referenceSize, screen);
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
