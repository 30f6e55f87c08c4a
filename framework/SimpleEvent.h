// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Event.h"

namespace Groundwork {

// Observer lists a component can hold; listeners are bound in the scene (with their
// handler's name) or added in code. Order and re-entrancy as Engine::Event documents.
class SimpleEvent : public Engine::Event<> {};
class BoolEvent : public Engine::Event<bool> {};

// A list of one typed argument (a game mode, a popup result, a touch record...).
template <class T>
class TypedEvent : public Engine::Event<T> {};

} // namespace Groundwork
