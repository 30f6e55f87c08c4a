// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"

#include <string>

namespace Engine::OverlayWidgets {

// The small building steps the services' own screens (records, standings, name entry)
// share; the game's areas have their own builders.

// A child with a rect transform placed by anchor, position, size and pivot.
SceneObject& Placed(SceneObject& _parent, std::string _name, Vector2 _anchor, Vector2 _position, Vector2 _size,
                    Vector2 _pivot);
// A text on _object.
Text& Label(SceneObject& _object, const std::string& _content, float _size, const Color& _color, bool _isBold,
            TextAnchor _alignment);

} // namespace Engine::OverlayWidgets
