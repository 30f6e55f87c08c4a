// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/render/DrawList.h"

namespace Engine {

// A back end that turns a frame's draw list into pixels: the window, the offscreen
// screenshot renderer, or nothing at all.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the whole list, items in order, over the clear colour.
    virtual void Render(const DrawList& _list) = 0;
};

} // namespace Engine
