// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Scene.h"
#include "engine/render/TextLayout.h"

#include <nlohmann/json.hpp>

namespace Numora::App {

// Every scene object of both scenes (kept ones first) in hierarchy order, as the driver's
// `tree` answers it: path, name, active (in the hierarchy), component class names, and
// where they apply text, fontSize, color, rect (canvas units), interactable, isOn and
// handlers (the scene-bound listener names of its press observer list). With _metrics, a
// text on a canvas also gives what the renderers draw: drawn (its lines joined by "\n",
// with the drawing's substitutions), lines (how many) and drawnFontSize (in the text's own units,
// after shrinking to fit).
nlohmann::ordered_json SceneTreeJson(const Engine::SceneManager& _scenes, Engine::FontMetrics* _metrics = nullptr);
// One object's node of that list, without its children.
nlohmann::ordered_json SceneNodeJson(const Engine::SceneObject& _object, Engine::FontMetrics* _metrics = nullptr);

// A float as the shortest decimal that reads back as it (4.8f gives 4.8, not 4.80000019).
double CleanNumber(float _value);

} // namespace Numora::App
