// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Engine {

// Holds the root objects of scenes and replaces one active scene with another. Load and LoadAsync
// both end in Swap, which tears the old scene down, builds the new one while it is not live and
// then activates its roots through GoLive. Load swaps directly or through pendingLoad, while
// LoadAsync queues a load that StepAsync advances frame by frame. Objects moved to the kept scene
// are not touched by a swap.
SceneObject& Scene::CreateRoot(std::string _name, bool _isActive)
{
    return AddRoot(std::make_unique<SceneObject>(std::move(_name), _isActive));
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> _root)
{
    if (!_root || _root->Parent() != nullptr) {
        throw std::invalid_argument("A scene root must be an object without a parent");
    }
    SceneObject& ref = *_root;
    roots.push_back(std::move(_root));
    // In a live scene the root activates immediately. While a builder runs, live is still false
    // and activation waits for GoLive.
    if (live) {
        ref.SetLive(true);
    }
    return ref;
}

SceneObject* Scene::Find(const std::string& _path) const
{
    // For "A/B/C" the head is "A" and the root's own Find gets "B/C". Without a slash, the head is
    // the whole path.
    const auto slash = _path.find('/');
    const std::string head = _path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name() == head) {
            if (slash == std::string::npos) {
                return root.get();
            }
            // Roots may share a name, so a failed search below one goes on to the next.
            if (SceneObject* found = root->Find(_path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void Scene::GoLive()
{
    // Set before the loop, so a root added by an activation hook goes live in AddRoot. The loop
    // may then reach it as well, where SetLive finds nothing to change. Indices are used because
    // such an addition can reallocate the vector.
    live = true;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        roots[i]->SetLive(true);
    }
}

void Scene::TearDown()
{
    // The last root first, as with siblings; then any root a teardown hook added.
    for (std::size_t i = roots.size(); i > 0; --i) {
        roots[i - 1]->TearDown();
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // Roots already handled return at once, because SceneObject::TearDown runs only once per
        // object.
        roots[i]->TearDown();
    }
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& _root)
{
    // Hands ownership to the caller without running hooks, or returns null when the object is not
    // a root here.
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& _r) { return _r.get() == &_root; });
    if (it == roots.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots.erase(it);
    return owned;
}

Subscription AsyncLoad::AddCompletedListener(Listener _listener)
{
    // Listeners are called once, when the load finishes; one added after that is not called.
    const int id = nextId++;
    listeners.emplace_back(id, std::move(_listener));
    return Subscription(alive.Watch(), [this, id] { std::erase_if(listeners, [id](const auto& _l) { return _l.first == id; }); });
}

// Both scenes start live, so objects added before the first load activate right away.
SceneManager::SceneManager() : active(std::make_unique<Scene>("")) { active->live = true; kept.live = true; }

void SceneManager::Register(const std::string& _name, SceneBuilder _builder)
{
    if (!_builder) {
        throw std::invalid_argument("Scene '" + _name + "' needs a builder");
    }
    // Registering a name again replaces its builder.
    builders[_name] = std::move(_builder);
}

void SceneManager::Load(const std::string& _name)
{
    // Checked here so that Swap does not find the builder missing after the old scene is gone.
    if (!IsRegistered(_name)) {
        throw std::invalid_argument("No scene named '" + _name + "' is registered");
    }
    if (Runtime::Current().IsInFrame()) {
        // A second Load in the same frame overwrites the first, so the last name wins.
        pendingLoad = _name;
    } else {
        Swap(_name);
    }
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(const std::string& _name)
{
    if (!IsRegistered(_name)) {
        throw std::invalid_argument("No scene named '" + _name + "' is registered");
    }
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName = _name;
    asyncLoads.push_back(load);
    return load;
}

std::vector<SceneObject*> SceneManager::AllRoots() const
{
    std::vector<SceneObject*> all;
    for (const Scene* scene : {static_cast<const Scene*>(&kept), static_cast<const Scene*>(active.get())}) {
        for (const auto& root : scene->Roots()) {
            all.push_back(root.get());
        }
    }
    return all;
}

void SceneManager::Keep(SceneObject& _root)
{
    if (_root.Parent() != nullptr) {
        throw std::logic_error("Only a root object can be kept across scene loads: '" + _root.Path() + "'");
    }
    if (_root.keptAcrossLoads) {
        return;
    }
    std::unique_ptr<SceneObject> owned = active->Release(_root);
    if (!owned) {
        throw std::logic_error("Object '" + _root.Name() + "' is not a root of the active scene");
    }
    _root.keptAcrossLoads = true;
    // Moved between two live scenes: no hooks, nothing changes for its components.
    kept.roots.push_back(std::move(owned));
}

void SceneManager::Swap(const std::string& _name)
{
    // The old scene goes first, with its hooks, while the new one is not yet built.
    std::unique_ptr<Scene> old = std::move(active);
    old->TearDown();
    active = std::make_unique<Scene>(_name);
    // The old objects are freed only once active points to the new, still empty scene, and before
    // the builder fills it.
    old.reset();
    builders.at(_name)(*active);
    active->GoLive();
}

// Three frames of "loading" make progress visible and keep completion off the calling frame.
void SceneManager::StepAsync()
{
    if (asyncLoads.empty()) {
        return;
    }
    // Only the front load advances, so queued loads finish one after another. The shared pointer
    // copy keeps the load alive after it leaves the queue.
    auto load = asyncLoads.front();
    ++load->step;
    // Steps 1 and 2 report 0.45 and 0.9; step 3 does the swap and reports 1.
    if (load->step < 3) {
        load->progress = 0.45f * static_cast<float>(load->step);
        return;
    }
    asyncLoads.erase(asyncLoads.begin());
    Swap(load->sceneName);
    load->progress = 1.0f;
    load->done = true;
    // A copy, so a listener may drop its own handle while the loop runs.
    const auto listeners = load->listeners;
    for (const auto& [id, listener] : listeners) {
        listener(*load);
    }
}

void SceneManager::FlushPendingLoad()
{
    if (!pendingLoad.empty()) {
        // Cleared before the swap, so a Load called by the new scene's hooks is kept for the next
        // frame instead of being lost.
        const std::string name = std::exchange(pendingLoad, {});
        Swap(name);
    }
}

void SceneManager::TearDownAll()
{
    // Runs the hooks only; the objects stay allocated until their scenes are destroyed.
    active->TearDown();
    kept.TearDown();
}

} // namespace Engine
