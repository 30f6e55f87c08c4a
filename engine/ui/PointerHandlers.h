// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Vector2.h"

namespace Engine {

// One pointer's event as the event system hands it to a component. Positions are screen
// pixels with the origin at the lower left (as in Input).
struct PointerEventData {
    // A finger id, or EventSystem::MOUSE_POINTER for the mouse.
    int pointerId = -1;
    Vector2 position;
    // Where the press that this event belongs to began.
    Vector2 pressPosition;
};

// Components take pointer events by implementing these. The event system delivers each
// to the components of the first object, from the object under the pointer up through
// its parents, that has a component implementing that handler; the other handlers of
// the same kind on that object get it too, in component order.

// The pointer went down over the object (or over a child that does not take it itself).
class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& _event) = 0;

protected:
    ~IPointerDownHandler() = default;
};

// The pointer that went down over the object went up, wherever it is now.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& _event) = 0;

protected:
    ~IPointerUpHandler() = default;
};

// A press and a release over the same object.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& _event) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// The pointer came over the object or left it (the mouse at any time; a finger while it
// is down).
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerEventData& _event) = 0;

protected:
    ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
public:
    virtual void OnPointerExit(const PointerEventData& _event) = 0;

protected:
    ~IPointerExitHandler() = default;
};

} // namespace Engine
