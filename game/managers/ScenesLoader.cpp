// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/managers/ScenesLoader.h"

#include "engine/core/Runtime.h"

namespace Numora::Managers {

// Both ways of loading put the requested name in targetSceneName, and ApplyLoadedScene moves it to
// currentSceneName once the load is done, so CurrentSceneName still names the previous scene
// during a background load.
void ScenesLoader::LoadScene(const std::string& _sceneName)
{
    targetSceneName = _sceneName;
    isAsyncLoading = false;
    Engine::Runtime::Current().Scenes().Load(_sceneName);
    ApplyLoadedScene();
}

void ScenesLoader::LoadSceneAsync(const std::string& _sceneName)
{
    isAsyncLoading = true;
    targetSceneName = _sceneName;
    loadAsyncOp = Engine::Runtime::Current().Scenes().LoadAsync(_sceneName);
    loadListener = loadAsyncOp->AddCompletedListener([this](Engine::AsyncLoad& _op) { OnAsyncSceneLoaded(_op); });
}

void ScenesLoader::ApplyLoadedScene()
{
    currentSceneName = targetSceneName;
    targetSceneName.clear();
}

void ScenesLoader::OnAsyncSceneLoaded(Engine::AsyncLoad& _asyncOp)
{
    (void)_asyncOp;
    // Listener and operation go first, so AsyncLoadProgress is back at its idle value before the
    // new name is applied.
    loadListener.Reset();
    loadAsyncOp.reset();
    isAsyncLoading = false;
    ApplyLoadedScene();
}

} // namespace Numora::Managers
