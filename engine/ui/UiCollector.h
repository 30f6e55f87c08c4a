// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace Engine {

class Graphic;

// One active, enabled graphic of a canvas as the frame sees it.
struct UiEntry {
    Graphic* graphic = nullptr;
    Rect screenRect;          // screen pixels, lower-left origin
    float canvasScale = 1.0f; // canvas units to pixels, fitting included (RectFrame::fit)
    float worldScale = 1.0f;  // product of the other RectTransform scales (vertical)
    float alpha = 1.0f;       // canvas groups above
    bool blocksRaycasts = true;
};

// Every live graphic of every canvas in drawing order: canvases by sort order then
// hierarchy order, each tree depth-first, an object before its children. Both drawing and
// pointer routing use this order, so what is drawn on top takes the press.
std::vector<UiEntry> CollectUi(const SceneManager& _scenes, Vector2 _screenSize);

// The frame's draw list for a screen of that size.
DrawList BuildDrawList(const SceneManager& _scenes, Vector2 _screenSize);

} // namespace Engine
