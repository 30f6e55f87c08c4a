#include "app/GameHost.h"

#include "app/SceneRegistry.h"

#include <filesystem>

namespace Numora::App {

GameHost::GameHost(AppOptions _options) : options(std::move(_options))
{
    std::filesystem::create_directories(options.dataDir);
    runtime = std::make_unique<Engine::Runtime>(MakeRuntimeOptions(options));
    services = std::make_unique<Engine::Services>(
        *runtime, Engine::Services::Options{.assetsDir = options.assetsDir, .dataDir = options.dataDir,
                                            .offline = options.offline});
    platform = std::make_unique<Engine::PlatformServices>(*runtime);
    if (options.safeArea) {
        runtime->GetApplication().SetSafeArea(*options.safeArea);
    }
    RegisterScenes(runtime->Scenes(), options);
    runtime->Scenes().Load(FirstScene(options));
}

GameHost::~GameHost()
{
    runtime.reset();
    platform.reset();
    services.reset();
}

void GameHost::Quit()
{
    if (runtime->HasQuit()) {
        return;
    }
    runtime->GetApplication().Quit();
    runtime->RunFrame(0.0);
}

} // namespace Numora::App
