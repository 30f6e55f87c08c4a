// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;

// A named node of a scene: its own active flag, ordered children and components, all
// owned. An object is active in the hierarchy when it and all its parents are active and
// its root is in a live scene. Objects built outside a scene are dormant: their
// components are created only once the subtree is attached to a live scene.
class SceneObject {
public:
    explicit SceneObject(std::string _name, bool _isActive = true);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name; }
    void SetName(std::string _name) { name = std::move(_name); }
    // Names from the root joined by "/".
    std::string Path() const;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    // Notifies components only on a real change of active-in-hierarchy.
    void SetActive(bool _isActive);

    SceneObject* Parent() const { return parent; }
    SceneObject& Root();
    std::size_t ChildCount() const { return children.size(); }
    SceneObject& Child(std::size_t _index) const { return *children.at(_index); }
    SceneObject& CreateChild(std::string _name, bool _isActive = true);
    // Takes a subtree built elsewhere; it comes alive at once if this object is.
    SceneObject& AddChild(std::unique_ptr<SceneObject> _child);
    // The first child of that name, or a path of names separated by "/".
    SceneObject* Find(const std::string& _path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... _args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(_args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const
    {
        const std::vector<void*>& found = lookups[LookupIndex<T>()].found;
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }

    // Calls _visit with each component of type T on this object, in order, without the
    // list a query would make. _visit must not add components to this object.
    template <class T, class Visit>
    void ForEachComponent(Visit&& _visit) const
    {
        ++visiting;
        try {
            // By index: _visit may look up other types, which may grow the list of answers.
            const std::size_t at = LookupIndex<T>();
            for (std::size_t i = 0; i < lookups[at].found.size(); ++i) {
                _visit(*static_cast<T*>(lookups[at].found[i]));
            }
        } catch (...) {
            --visiting;
            throw;
        }
        --visiting;
    }

    template <class T>
    T& RequireComponent() const
    {
        T* found = GetComponent<T>();
        if (found == nullptr) {
            throw std::logic_error("Object '" + Path() + "' has no component of the asked type");
        }
        return *found;
    }

    // Components of type T on this object and below it, depth-first in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool _includeInactive) const
    {
        std::vector<T*> found;
        CollectInChildren<T>(found, _includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool _includeInactive) const
    {
        auto found = GetComponentsInChildren<T>(_includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Destroyed at the end of the current frame (at once when no frame is running).
    void Destroy();
    bool IsDestroyPending() const { return destroyPending; }

    // A root object that stays when another scene is loaded.
    void KeepAcrossLoads();
    bool IsKeptAcrossLoads() const { return keptAcrossLoads; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;

    template <class T>
    static const void* LookupKey()
    {
        static const char key = 0;
        return &key;
    }
    struct Lookup {
        const void* key;
        std::vector<void*> found; // each one a T* for the T of the key (T need not be a Component)
    };
    // Layout, input and drawing ask the same objects for the same types every frame, and
    // a dynamic_cast that fails compares type names: each answer is remembered until a
    // component is added (components are never removed one by one).
    template <class T>
    std::size_t LookupIndex() const
    {
        const void* key = LookupKey<T>();
        for (std::size_t i = 0; i < lookups.size(); ++i) {
            if (lookups[i].key == key) {
                return i;
            }
        }
        Lookup lookup{key, {}};
        for (const auto& component : components) {
            if (T* found = dynamic_cast<T*>(component.get())) {
                lookup.found.push_back(const_cast<std::remove_const_t<T>*>(found));
            }
        }
        lookups.push_back(std::move(lookup));
        return lookups.size() - 1;
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& _out, bool _includeInactive) const
    {
        if (!_includeInactive && !activeInHierarchy) {
            return;
        }
        for (void* component : lookups[LookupIndex<T>()].found) {
            _out.push_back(static_cast<T*>(component));
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            children[i]->CollectInChildren<T>(_out, _includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> _component);
    void RefreshHierarchy();
    bool ShouldBeActive() const;
    void SetLive(bool _isLive);
    // Disable and destroy hooks for this subtree, children first.
    void TearDown();
    std::unique_ptr<SceneObject> DetachChild(SceneObject& _child);

    std::string name;
    bool activeSelf;
    bool activeInHierarchy = false;
    bool live = false; // meaningful on roots: the root is in a live scene
    bool destroyPending = false;
    bool keptAcrossLoads = false;
    bool tornDown = false;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    mutable std::vector<Lookup> lookups;
    mutable int visiting = 0;
};

} // namespace Engine
