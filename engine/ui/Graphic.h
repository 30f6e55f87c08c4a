// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace Engine {

struct RectFrame;

// Something visible on a canvas: an image or a text. It needs a RectTransform on its
// object. The drawn colour is its colour times a tint that buttons and toggles animate
// (their colour sets), times the alpha of canvas groups above it.
class Graphic : public Component {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& _color) { color = _color; }

    // A raycast target takes pointer presses (and hides what lies under it).
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool _isTarget) { raycastTarget = _isTarget; }

    // Set by selectables; white when untouched.
    const Color& Tint() const { return tint; }
    void SetTint(const Color& _tint) { tint = _tint; }
    // Colour times tint: what the screen shows, before canvas-group alpha.
    Color DrawnColor() const { return color * tint; }

    // Appends this graphic's draw items for a laid-out frame. _canvasToScreen is the
    // canvas's pixel scale, _alpha the groups' alpha.
    virtual void AppendDrawItems(const Rect& _screenRect, float _canvasToScreen, float _worldScale, float _alpha,
                                 std::vector<DrawItem>& _out) const = 0;

protected:
    explicit Graphic(bool _isRaycastTarget) : raycastTarget(_isRaycastTarget) {}

private:
    Color color;
    Color tint;
    bool raycastTarget;
};

} // namespace Engine
