// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/SceneObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace Engine {

// Implements the tree of scene objects: ownership of children and components, activation, and
// teardown. Whether an object is active depends on its own flag and on its parent, or on live for
// a root; SetActive, SetLive, AddChild and TearDown all pass through RefreshHierarchy, which
// brings the subtree in line and activates or deactivates components. Destroy only marks and
// queues the object, and the runtime later calls TearDown and frees it.
SceneObject::SceneObject(std::string _name, bool _isActive) : name(std::move(_name)), activeSelf(_isActive) {}

// Owned subtrees go without hooks here; the runtime tears scenes down (with hooks) before
// it frees them.
SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const
{
    return parent == nullptr ? name : parent->Path() + "/" + name;
}

SceneObject& SceneObject::Root()
{
    SceneObject* node = this;
    while (node->parent != nullptr) {
        node = node->parent;
    }
    return *node;
}

bool SceneObject::ShouldBeActive() const
{
    if (!activeSelf || tornDown) {
        return false;
    }
    // A child reads its parent's stored state, so a parent must be updated before its children. A
    // child with activeSelf set under an inactive parent stays inactive.
    return parent == nullptr ? live : parent->activeInHierarchy;
}

void SceneObject::SetActive(bool _isActive)
{
    if (activeSelf == _isActive) {
        return;
    }
    activeSelf = _isActive;
    RefreshHierarchy();
}

void SceneObject::RefreshHierarchy()
{
    const bool shouldBe = ShouldBeActive();
    // An unchanged state ends the walk, since the children depend only on this value and their own
    // flags.
    if (shouldBe == activeInHierarchy) {
        return;
    }
    // Stored before the children are visited, because their ShouldBeActive reads it.
    activeInHierarchy = shouldBe;
    if (shouldBe) {
        // Parent first; indices, because hooks may add components or children.
        for (std::size_t i = 0; i < components.size() && activeInHierarchy; ++i) {
            // A hook may switch this object off again. The nested refresh then does the opposite
            // walk, and the loop condition stops this one.
            components[i]->Activate();
        }
        for (std::size_t i = 0; i < children.size() && activeInHierarchy; ++i) {
            children[i]->RefreshHierarchy();
        }
    } else {
        // The reverse of activation: children are switched off before this object's own
        // components.
        for (std::size_t i = 0; i < children.size() && !activeInHierarchy; ++i) {
            children[i]->RefreshHierarchy();
        }
        for (std::size_t i = 0; i < components.size() && !activeInHierarchy; ++i) {
            components[i]->Deactivate();
        }
    }
}

SceneObject& SceneObject::CreateChild(std::string _name, bool _isActive)
{
    return AddChild(std::make_unique<SceneObject>(std::move(_name), _isActive));
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> _child)
{
    if (!_child) {
        throw std::invalid_argument("AddChild needs an object");
    }
    if (_child->parent != nullptr) {
        throw std::logic_error("Object '" + _child->name + "' already has a parent");
    }
    SceneObject& ref = *_child;
    // The parent must be set before the refresh, which would otherwise judge the child as a root
    // by its live flag.
    ref.parent = this;
    children.push_back(std::move(_child));
    ref.RefreshHierarchy();
    return ref;
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& _child)
{
    auto it = std::find_if(children.begin(), children.end(), [&](const auto& _c) { return _c.get() == &_child; });
    if (it == children.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children.erase(it);
    // No hooks run and activeInHierarchy is not recomputed; FlushDestroys calls this after
    // TearDown has already switched the object off.
    owned->parent = nullptr;
    return owned;
}

SceneObject* SceneObject::Find(const std::string& _path) const
{
    // Searches below this object, not the object itself: "B/C" looks for a child B and then for C
    // under it. Among children with the same name, each is tried in turn.
    const auto slash = _path.find('/');
    const std::string head = _path.substr(0, slash);
    for (const auto& child : children) {
        if (child->name == head) {
            if (slash == std::string::npos) {
                return child.get();
            }
            if (SceneObject* found = child->Find(_path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> _component)
{
    // Adding to components could reallocate the vector under whoever is walking it.
    if (visiting > 0) {
        throw std::logic_error("Object '" + Path() + "' got a component while its components were being visited");
    }
    Component& ref = *_component;
    ref.owner = this;
    components.push_back(std::move(_component));
    // Earlier lookup results do not take the new component into account.
    lookups.clear();
    if (activeInHierarchy) {
        ref.Activate();
    }
}

void SceneObject::SetLive(bool _isLive)
{
    // Has an effect only on a root, as ShouldBeActive ignores live when there is a parent.
    live = _isLive;
    RefreshHierarchy();
}

void SceneObject::TearDown()
{
    if (tornDown) {
        return;
    }
    // Switch the subtree off (children first), then tell every created component:
    // children before their parent, the last sibling first, so what was built later (and
    // may use what came before it) goes first.
    tornDown = true;
    // With tornDown already set, ShouldBeActive returns false, so this switches the object off and
    // a later SetActive(true) cannot bring it back.
    RefreshHierarchy();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->TearDown();
    }
    for (auto& component : components) {
        // A component that was never created gets no OnDestroy. The guard logs a throwing hook so
        // that the remaining components are still told.
        if (component->created) {
            component->created = false;
            Runtime::Guard(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
    }
}

void SceneObject::Destroy()
{
    if (destroyPending) {
        return;
    }
    // Repeated calls return early, so the object is queued once. FlushDestroys also reads this
    // mark on ancestors.
    destroyPending = true;
    // Outside a frame the object may already be freed when this returns, so neither this method
    // nor its caller may touch it afterwards.
    Runtime::Current().QueueDestroy(*this);
}

void SceneObject::KeepAcrossLoads()
{
    // Throws unless this is a root of the active scene or is already kept.
    Runtime::Current().Scenes().Keep(*this);
}

} // namespace Engine
