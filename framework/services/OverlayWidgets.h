// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Groundwork::Services::OverlayWidgets {

// The small building steps the services' own screens (records, standings, name entry)
// share; the game's areas have their own builders.

// A child with a rect transform placed by anchor, position, size and pivot.
Engine::SceneObject& Placed(Engine::SceneObject& _parent, std::string _name, Engine::Vector2 _anchor, Engine::Vector2 _position, Engine::Vector2 _size,
                    Engine::Vector2 _pivot);
// A text on _object.
Engine::Text& Label(Engine::SceneObject& _object, const std::string& _content, float _size, const Engine::Color& _color, bool _isBold,
            Engine::TextAnchor _alignment);

// While the handle lives, the back key (Escape) calls _close before any component's frame,
// so the game under an overlay never sees the key that closed it.
Engine::Subscription CloseOnBackKey(std::function<void()> _close);

} // namespace Groundwork::Services::OverlayWidgets
