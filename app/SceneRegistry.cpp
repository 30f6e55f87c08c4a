#include "app/SceneRegistry.h"

namespace Numora::App {

std::vector<std::string> DevelopmentScenes() { return {}; }

void RegisterScenes(Engine::SceneManager& /*_scenes*/, const AppOptions& /*_options*/) {}

std::string FirstScene(const AppOptions& _options) { return _options.scene.empty() ? "Startup" : _options.scene; }

} // namespace Numora::App
