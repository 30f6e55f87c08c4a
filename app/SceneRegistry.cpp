#include "app/SceneRegistry.h"

#include "app/scenes/GalleryScene.h"

namespace Numora::App {

std::vector<std::string> DevelopmentScenes() { return {"gallery"}; }

void RegisterScenes(Engine::SceneManager& _scenes, const AppOptions& /*_options*/)
{
    _scenes.Register("gallery", BuildGalleryScene);
}

std::string FirstScene(const AppOptions& _options) { return _options.scene.empty() ? "Startup" : _options.scene; }

} // namespace Numora::App
