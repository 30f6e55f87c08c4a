// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/ui/PointerHandlers.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Runtime;
class Selectable;

// Routes the mouse and touches to UI objects. Each frame, before any component runs, it
// reads Input and sends pointer events: a press goes to the topmost raycast target under
// the pointer in drawing order (so a blocker image over buttons swallows their presses);
// a release over the same object that took the press is a click. With touches present
// the mouse is ignored. One event system is current per runtime: the last one enabled.
//
// The front end makes one with EnsureFor; scenes do not add their own.
class EventSystem : public Component {
public:
    static constexpr int MOUSE_POINTER = -1;

    // The running runtime's current event system, or null.
    static EventSystem* Current();
    // That runtime's current one, or a new one on a root kept across scene loads.
    static EventSystem& EnsureFor(Runtime& _runtime);

    // Whether that pointer (a finger id or MOUSE_POINTER) is over any raycast target now.
    bool IsPointerOverObject(int _pointerId = MOUSE_POINTER) const;
    // The object of the topmost raycast target at a screen point, or null.
    SceneObject* RaycastObject(Vector2 _screenPoint) const;

    // The last press: the object under the pointer, and the object that took it (the
    // first one from there upwards with a click or down handler; the hit itself if none).
    struct PressRecord {
        int pointerId = MOUSE_POINTER;
        Vector2 position;
        std::string hitPath;
        std::string takenByPath;
    };
    const std::optional<PressRecord>& LastPress() const { return lastPress; }

    Selectable* SelectedObject() const { return selected; }
    void SetSelected(Selectable* _selectable);
    // Forgets every reference to a selectable going away.
    void Forget(const Selectable& _selectable);

    // A press of _object from a key: down, up and click go to its handlers exactly as a tap
    // at its centre would send them. Returns false (and sends nothing) when the object is
    // not live.
    bool Click(SceneObject& _object);
    // Raised after every click that reached a selectable (a tap or Click), with its object;
    // the press sound and other feedback listen here.
    Event<SceneObject&>& Clicked() { return clicked; }

    // Runs the routing for this frame's input; normally called by the frame hook.
    void Process(const Input& _input);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        int id = MOUSE_POINTER;
        Vector2 position;
        Vector2 pressPosition;
        bool down = false;
        SceneObject* hover = nullptr;
        SceneObject* pressHandler = nullptr; // takes up and click
    };
    Pointer& PointerFor(int _id);
    void Move(Pointer& _pointer, Vector2 _position);
    void Press(Pointer& _pointer);
    void Release(Pointer& _pointer, bool _isLeaving);
    bool IsLive(const SceneObject* _object) const;

    std::vector<Pointer> pointers;
    Selectable* selected = nullptr;
    std::optional<PressRecord> lastPress;
    Event<SceneObject&> clicked;
    Subscription frameHook;
    // The runtime whose services list this event system while it is enabled.
    Runtime* listedWith = nullptr;
};

} // namespace Engine
