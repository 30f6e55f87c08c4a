// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Picture };

// A flat shape or a picture from the assets folder, filling its rectangle. Pictures are
// tinted by the colour (white shows them as they are). Takes pointer presses by default.
class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    ImageShape Shape() const { return shape; }
    void SetShape(ImageShape _shape) { shape = _shape; }
    // Rounded rectangle; the radius is in canvas units.
    void SetRounded(float _cornerRadius);
    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float _cornerRadius) { cornerRadius = _cornerRadius; }

    // An asset path relative to assets/ (e.g. "ui/star.png"); switches the shape to Picture.
    void SetPicture(std::string _assetPath);
    const std::string& Picture() const { return picture; }
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool _isPreserving) { preserveAspect = _isPreserving; }

    // A border of _width canvas units inside the rectangle, in _color (its alpha times the
    // image's drawn alpha); the shape is filled inside it. Width 0, the default, draws none.
    void SetOutline(float _width, Color _color)
    {
        outlineWidth = _width;
        outlineColor = _color;
    }
    float OutlineWidth() const { return outlineWidth; }
    const Color& OutlineColor() const { return outlineColor; }

    void AppendDrawItems(const Rect& _screenRect, float _canvasToScreen, float _worldScale, float _alpha,
                         std::vector<DrawItem>& _out) const override;

private:
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0.0f;
    std::string picture;
    bool preserveAspect = false;
    float outlineWidth = 0.0f;
    Color outlineColor;
};

} // namespace Engine
