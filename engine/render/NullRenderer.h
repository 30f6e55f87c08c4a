// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/render/Renderer.h"

#include <cstdint>

namespace Engine {

// Draws nothing; keeps the last list it was given so headless code can look at it.
class NullRenderer final : public Renderer {
public:
    void Render(const DrawList& _list) override;
    const DrawList& LastList() const { return last; }
    std::uint64_t FramesRendered() const { return frames; }

private:
    DrawList last;
    std::uint64_t frames = 0;
};

} // namespace Engine
