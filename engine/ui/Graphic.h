// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Palette.h"

namespace Engine {

struct RectFrame;

// Something visible on a canvas: an image or a text. It needs a RectTransform on its
// object. The drawn colour is its colour times a tint that buttons and toggles animate
// (their colour sets), times the alpha of canvas groups above it. A graphic with a colour
// role takes its colour from the runtime's palette whenever it is read or drawn, so a
// theme change reaches it without anyone pushing the colour in; setting a colour makes it
// the graphic's own (role OWN).
class Graphic : public Component {
public:
    // The role's colour in the current palette; the own colour for OWN or with no palette.
    const Color& GetColor() const;
    void SetColor(const Color& _color)
    {
        color = _color;
        role = ColorRole::OWN;
    }
    ColorRole Role() const { return role; }
    void SetColorRole(ColorRole _role) { role = _role; }

    // A raycast target takes pointer presses (and hides what lies under it).
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool _isTarget) { raycastTarget = _isTarget; }

    // Set by selectables; white when untouched.
    const Color& Tint() const { return tint; }
    void SetTint(const Color& _tint) { tint = _tint; }
    // Colour times tint: what the screen shows, before canvas-group alpha.
    Color DrawnColor() const { return GetColor() * tint; }

    // Appends this graphic's draw items for a laid-out frame. _canvasToScreen is the
    // canvas's pixel scale, _alpha the groups' alpha.
    virtual void AppendDrawItems(const Rect& _screenRect, float _canvasToScreen, float _worldScale, float _alpha,
                                 std::vector<DrawItem>& _out) const = 0;

protected:
    explicit Graphic(bool _isRaycastTarget, ColorRole _role = ColorRole::OWN)
        : role(_role), raycastTarget(_isRaycastTarget)
    {
    }

private:
    Color color;
    ColorRole role;
    Color tint;
    bool raycastTarget;
};

} // namespace Engine
