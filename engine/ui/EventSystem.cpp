// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCollector.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

template <class Handler>
bool HasHandler(const SceneObject& _object)
{
    for (const auto& component : _object.Components()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr && component->IsEnabled()) {
            return true;
        }
    }
    return false;
}

template <class Handler>
SceneObject* HandlerAbove(SceneObject* _object)
{
    for (SceneObject* node = _object; node != nullptr; node = node->Parent()) {
        if (HasHandler<Handler>(*node)) {
            return node;
        }
    }
    return nullptr;
}

// Calls every enabled handler of that kind on the object, guarded like a hook.
template <class Handler>
void Send(SceneObject& _object, const PointerEventData& _event, void (Handler::*_method)(const PointerEventData&),
          const char* _name)
{
    std::vector<Component*> targets;
    for (const auto& component : _object.Components()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr) {
            targets.push_back(component.get());
        }
    }
    for (Component* component : targets) {
        if (component->IsEnabled()) {
            Runtime::Guard(*component, _name, [&] { (dynamic_cast<Handler*>(component)->*_method)(_event); });
        }
    }
}

bool Contains(const SceneObject& _node, const SceneObject* _object)
{
    if (&_node == _object) {
        return true;
    }
    for (std::size_t i = 0; i < _node.ChildCount(); ++i) {
        if (Contains(_node.Child(i), _object)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Enabled event systems are stacked in the services of the runtime that was current when
// they were enabled (tests may nest runtimes): the last one enabled is current.
EventSystem* EventSystem::Current() { return FindService<EventSystem>(); }

EventSystem& EventSystem::EnsureFor(Runtime& _runtime)
{
    if (EventSystem* events = _runtime.Services().Find<EventSystem>()) {
        return *events;
    }
    SceneObject& root = _runtime.Scenes().ActiveScene().CreateRoot("EventSystem");
    auto& events = root.AddComponent<EventSystem>();
    root.KeepAcrossLoads();
    return events;
}

void EventSystem::OnEnable()
{
    listedWith = &Runtime::Current();
    listedWith->Services().Stack(*this);
    frameHook = Runtime::Current().AddPreFrameHook([this] { Process(Runtime::Current().GetInput()); });
}

void EventSystem::OnDisable()
{
    frameHook.Reset();
    pointers.clear();
    selected = nullptr;
    if (listedWith != nullptr) {
        listedWith->Services().Unregister<EventSystem>(this);
        listedWith = nullptr;
    }
}

SceneObject* EventSystem::RaycastObject(Vector2 _screenPoint) const
{
    Runtime& runtime = Runtime::Current();
    const auto entries = CollectUi(runtime.Scenes(), runtime.GetApplication().ScreenSize());
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->blocksRaycasts && it->graphic->IsRaycastTarget() && it->screenRect.Contains(_screenPoint)) {
            return &it->graphic->Object();
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverObject(int _pointerId) const
{
    const Input& input = Runtime::Current().GetInput();
    if (_pointerId == MOUSE_POINTER) {
        return RaycastObject(input.MousePosition()) != nullptr;
    }
    for (const Touch& touch : input.Touches()) {
        if (touch.fingerId == _pointerId) {
            return RaycastObject(touch.position) != nullptr;
        }
    }
    return false;
}

void EventSystem::SetSelected(Selectable* _selectable)
{
    if (selected == _selectable) {
        return;
    }
    if (selected != nullptr) {
        selected->SetSelected(false);
    }
    selected = _selectable;
    if (selected != nullptr) {
        selected->SetSelected(true);
    }
}

void EventSystem::Forget(const Selectable& _selectable)
{
    if (selected == &_selectable) {
        selected = nullptr;
    }
    for (Pointer& pointer : pointers) {
        if (pointer.hover == &_selectable.Object()) {
            pointer.hover = nullptr;
        }
        if (pointer.pressHandler == &_selectable.Object()) {
            pointer.pressHandler = nullptr;
        }
    }
}

bool EventSystem::IsLive(const SceneObject* _object) const
{
    if (_object == nullptr) {
        return false;
    }
    for (const SceneObject* root : Runtime::Current().Scenes().AllRoots()) {
        if (Contains(*root, _object)) {
            return _object->IsActiveInHierarchy();
        }
    }
    return false;
}

EventSystem::Pointer& EventSystem::PointerFor(int _id)
{
    for (Pointer& pointer : pointers) {
        if (pointer.id == _id) {
            return pointer;
        }
    }
    pointers.push_back({});
    pointers.back().id = _id;
    return pointers.back();
}

void EventSystem::Move(Pointer& _pointer, Vector2 _position)
{
    const bool moved = !(_pointer.position == _position);
    _pointer.position = _position;
    // A finger hovers only while it is down; the mouse always does.
    const bool hovering = _pointer.id == MOUSE_POINTER || _pointer.down;
    if (!moved && (_pointer.hover != nullptr || !hovering)) {
        return;
    }
    SceneObject* now = hovering ? HandlerAbove<IPointerEnterHandler>(RaycastObject(_position)) : nullptr;
    if (now == _pointer.hover) {
        return;
    }
    const PointerEventData event{_pointer.id, _position, _pointer.pressPosition};
    if (IsLive(_pointer.hover)) {
        Send<IPointerExitHandler>(*_pointer.hover, event, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
    }
    _pointer.hover = now;
    if (now != nullptr) {
        Send<IPointerEnterHandler>(*now, event, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
    }
}

void EventSystem::Press(Pointer& _pointer)
{
    _pointer.down = true;
    _pointer.pressPosition = _pointer.position;
    if (_pointer.id != MOUSE_POINTER) {
        _pointer.hover = nullptr;
        Move(_pointer, _pointer.position);
    }
    SceneObject* hit = RaycastObject(_pointer.position);
    SceneObject* downHandler = HandlerAbove<IPointerDownHandler>(hit);
    SceneObject* taker = downHandler != nullptr ? downHandler : HandlerAbove<IPointerClickHandler>(hit);
    _pointer.pressHandler = taker;

    PressRecord record;
    record.pointerId = _pointer.id;
    record.position = _pointer.position;
    record.hitPath = hit != nullptr ? hit->Path() : "";
    record.takenByPath = taker != nullptr ? taker->Path() : record.hitPath;
    lastPress = record;

    // Pressing anything but the selected selectable deselects it; a selectable that takes
    // the press selects itself.
    if (selected != nullptr && (taker == nullptr || &selected->Object() != taker)) {
        SetSelected(nullptr);
    }
    if (downHandler != nullptr) {
        const PointerEventData event{_pointer.id, _pointer.position, _pointer.pressPosition};
        Send<IPointerDownHandler>(*downHandler, event, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    }
}

void EventSystem::Release(Pointer& _pointer, bool _isLeaving)
{
    _pointer.down = false;
    const PointerEventData event{_pointer.id, _pointer.position, _pointer.pressPosition};
    SceneObject* pressed = std::exchange(_pointer.pressHandler, nullptr);
    if (IsLive(pressed)) {
        Send<IPointerUpHandler>(*pressed, event, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
        SceneObject* clickHandler = HandlerAbove<IPointerClickHandler>(RaycastObject(_pointer.position));
        if (clickHandler == pressed) {
            Send<IPointerClickHandler>(*pressed, event, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
            if (pressed->GetComponent<Selectable>() != nullptr) {
                clicked.Invoke(*pressed);
            }
        }
    }
    if (_isLeaving) {
        if (IsLive(_pointer.hover)) {
            Send<IPointerExitHandler>(*_pointer.hover, event, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
        }
        _pointer.hover = nullptr;
    }
}

bool EventSystem::Click(SceneObject& _object)
{
    if (!IsLive(&_object)) {
        return false;
    }
    const PointerEventData event{MOUSE_POINTER, {}, {}};
    Send<IPointerDownHandler>(_object, event, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    Send<IPointerUpHandler>(_object, event, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    Send<IPointerClickHandler>(_object, event, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
    if (_object.GetComponent<Selectable>() != nullptr) {
        clicked.Invoke(_object);
    }
    return true;
}

void EventSystem::Process(const Input& _input)
{
    if (!_input.Touches().empty()) {
        for (const Touch& touch : _input.Touches()) {
            Pointer& pointer = PointerFor(touch.fingerId);
            switch (touch.phase) {
            case TouchPhase::Began:
                pointer.position = touch.position;
                Press(pointer);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Move(pointer, touch.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Move(pointer, touch.position);
                if (pointer.down) {
                    Release(pointer, true);
                }
                break;
            }
        }
        std::erase_if(pointers, [](const Pointer& _p) { return _p.id != MOUSE_POINTER && !_p.down; });
        return;
    }
    Pointer& mouse = PointerFor(MOUSE_POINTER);
    Move(mouse, _input.MousePosition());
    if (_input.MouseButtonDown()) {
        Press(mouse);
    }
    if (_input.MouseButtonUp() && mouse.down) {
        Release(mouse, false);
    }
}

} // namespace Engine
