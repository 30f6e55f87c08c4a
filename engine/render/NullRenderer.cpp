// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/NullRenderer.h"

namespace Engine {

void NullRenderer::Render(const DrawList& _list)
{
    last = _list;
    ++frames;
}

} // namespace Engine
