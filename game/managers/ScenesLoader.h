// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Scene.h"
#include "framework/SharedManager.h"

#include <limits>
#include <memory>
#include <string>

namespace Numora::Managers {

// Switches scenes, at once or in the background. The start-up scene, which the engine
// loads by itself, is never recorded as the current one.
class ScenesLoader final : public Groundwork::Managers::SharedManager<ScenesLoader> {
public:
    static constexpr const char* LOG_KEY = "ScenesLoader";

    void LoadScene(const std::string& _sceneName);
    void LoadSceneAsync(const std::string& _sceneName);

    const std::string& CurrentSceneName() const { return currentSceneName; }
    bool IsAsyncLoading() const { return isAsyncLoading; }
    // The background load's progress, or the lowest finite float when none runs.
    float AsyncLoadProgress() const
    {
        return loadAsyncOp ? loadAsyncOp->Progress() : std::numeric_limits<float>::lowest();
    }

private:
    void ApplyLoadedScene();
    void OnAsyncSceneLoaded(Engine::AsyncLoad& _asyncOp);

    std::string currentSceneName;
    std::string targetSceneName;
    std::shared_ptr<Engine::AsyncLoad> loadAsyncOp;
    Engine::Subscription loadListener;
    bool isAsyncLoading = false;
};

} // namespace Numora::Managers
