// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <stdexcept>
#include <string>

namespace Engine {

// A component's reference to another object or component of its scene, set by the scene
// builder. It is set once: setting it again to another target is a fault of the builder
// and throws. Get() reads it and, when unset, throws with the owner and its object path
// and what it needs ("QuizUIC on 'Canvas/quizUIC' needs its task panel set in the
// scene"); Find() is for references the owner may do without.
template <class T>
class SceneRef {
public:
    // _what completes "needs … set in the scene": "its task panel".
    SceneRef(const Component& _owner, const char* _what) : owner(&_owner), what(_what) {}
    SceneRef(const SceneRef&) = delete;
    SceneRef& operator=(const SceneRef&) = delete;

    void Set(T* _target)
    {
        if (target != nullptr && _target != target) {
            throw std::logic_error(Where() + " has " + what + " set already");
        }
        target = _target;
    }
    T& Get() const
    {
        if (target == nullptr) {
            throw std::logic_error(Where() + " needs " + what + " set in the scene");
        }
        return *target;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    T* Find() const { return target; }
    bool IsSet() const { return target != nullptr; }

private:
    std::string Where() const
    {
        return owner->TypeName() + (owner->HasObject() ? " on '" + owner->Object().Path() + "'" : std::string());
    }

    const Component* owner;
    const char* what;
    T* target = nullptr;
};

} // namespace Engine
