// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Vector2.h"

namespace Engine {

// An axis-aligned rectangle: lower-left corner and size; y grows upwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 _p) const { return _p.x >= x && _p.x < XMax() && _p.y >= y && _p.y < YMax(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine
