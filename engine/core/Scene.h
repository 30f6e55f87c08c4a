// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The root objects of one loaded scene. While its builder runs the scene is not live, so
// the whole scene is built before any component is created; then it goes live and its
// roots activate in order.
class Scene {
public:
    explicit Scene(std::string _name) : name(std::move(_name)) {}

    const std::string& Name() const { return name; }
    bool IsLive() const { return live; }
    SceneObject& CreateRoot(std::string _name, bool _isActive = true);
    SceneObject& AddRoot(std::unique_ptr<SceneObject> _root);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    // A root by name, or a path starting at a root.
    SceneObject* Find(const std::string& _path) const;

private:
    friend class SceneManager;
    friend class Runtime;

    void GoLive();
    void TearDown();
    std::unique_ptr<SceneObject> Release(SceneObject& _root);

    std::string name;
    bool live = false;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

using SceneBuilder = std::function<void(Scene&)>;

// A background scene load. It advances one step a frame; when done, the new scene has
// replaced the old one and the completion listeners are called on that frame, always
// later than the frame that started the load.
class AsyncLoad {
public:
    using Listener = std::function<void(AsyncLoad&)>;

    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    const std::string& SceneName() const { return sceneName; }
    // The listener stays until the handle goes (or the load does).
    Subscription AddCompletedListener(Listener _listener);

private:
    friend class SceneManager;
    std::string sceneName;
    float progress = 0.0f;
    bool done = false;
    int step = 0;
    int nextId = 1;
    std::vector<std::pair<int, Listener>> listeners;
    LifeToken alive;
};

// Scenes registered by name, the one active scene and the objects kept across loads.
class SceneManager {
public:
    SceneManager();

    void Register(const std::string& _name, SceneBuilder _builder);
    bool IsRegistered(const std::string& _name) const { return builders.contains(_name); }

    // Replaces the active scene: at the end of the current frame, or at once when no frame
    // is running. Throws for an unknown name.
    void Load(const std::string& _name);
    std::shared_ptr<AsyncLoad> LoadAsync(const std::string& _name);
    // A load is waiting for a frame to go on (or to happen).
    bool IsLoading() const { return !pendingLoad.empty() || !asyncLoads.empty(); }

    Scene& ActiveScene() { return *active; }
    Scene& KeptScene() { return kept; }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool _includeInactive) const
    {
        std::vector<T*> found;
        for (const Scene* scene : {static_cast<const Scene*>(active.get()), static_cast<const Scene*>(&kept)}) {
            for (const auto& root : scene->Roots()) {
                auto part = root->GetComponentsInChildren<T>(_includeInactive);
                found.insert(found.end(), part.begin(), part.end());
            }
        }
        return found;
    }

    template <class T>
    T* FindObjectOfType() const
    {
        auto found = FindObjectsOfType<T>(false);
        return found.empty() ? nullptr : found.front();
    }

    // Both scenes' roots, kept ones first: the order frames and notifications follow.
    std::vector<SceneObject*> AllRoots() const;

private:
    friend class Runtime;
    friend class SceneObject;

    void Keep(SceneObject& _root);
    void Swap(const std::string& _name);
    void StepAsync();
    void FlushPendingLoad();
    void TearDownAll();

    std::map<std::string, SceneBuilder> builders;
    std::unique_ptr<Scene> active;
    Scene kept{"KeptAcrossLoads"};
    std::string pendingLoad;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads;
};

} // namespace Engine
