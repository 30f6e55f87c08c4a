// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <typeinfo>

namespace Engine {

class SceneObject;
class Runtime;

// The base of everything attached to a SceneObject. Only the engine calls the hooks.
//
// Order, per component:
//   OnCreate     once, the first time its object is active in the hierarchy (an object
//                created inactive, or built outside a live scene, is not created until it
//                is activated there); always before the first OnEnable.
//   OnEnable     each time the component becomes enabled and its object active in the
//                hierarchy.
//   OnStart      once, at the beginning of the first frame in which it is enabled, before
//                any OnFrame of that frame.
//   OnFrame      every frame while enabled and active in the hierarchy.
//   OnLateFrame  after every OnFrame of that frame (animators and layout run here).
//   OnDisable    each time it stops being enabled-and-active (also before destruction).
//   OnPause      when the application is paused (true) or resumed (false), to every
//                created component whose object is active in the hierarchy.
//   OnQuit       once when the application quits, to the same set.
//   OnDestroy    once, when its object is destroyed, if OnCreate ran.
//
// Activation propagates parent first: an object's components in the order added, then its
// children in order. Deactivation propagates children first. A component added to an
// object that is active in the hierarchy is created and enabled at once. Destruction and
// scene loads are deferred to the end of the frame, so pointers taken during a frame stay
// valid until it ends. An exception escaping a hook is caught at that hook, reported to
// the log feed as kind exception, and the frame goes on.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *owner; }
    bool HasObject() const { return owner != nullptr; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool _isEnabled);
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return started; }

    // The class name without namespace, as automation lists it.
    virtual std::string TypeName() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnPause(bool /*_isPaused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Runtime;

    void Activate();
    void Deactivate();
    void Invoke(const char* _hook, void (Component::*_fn)());

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool enabledNotified = false;
    bool started = false;
};

// Strips namespaces from a demangled type name.
std::string ShortTypeName(const std::type_info& _type);

} // namespace Engine
