#include "engine/services/Services.h"

#include "engine/core/Runtime.h"

#include <stdexcept>

namespace Engine {

namespace {

Services* current = nullptr;

std::filesystem::path ResolveDataDir(Runtime& _runtime, const std::filesystem::path& _dataDir)
{
    return _dataDir.empty() ? std::filesystem::path(_runtime.GetApplication().PersistentDataPath()) : _dataDir;
}

} // namespace

Services::Services(Runtime& _runtime, Options _options)
    : runtime(_runtime), dataDir(ResolveDataDir(_runtime, _options.dataDir)), resources(std::move(_options.assetsDir)),
      analytics((_options.stateDir.empty() ? dataDir : _options.stateDir) / AnalyticsSdk::LOG_FILE_NAME),
      games(_runtime, dataDir / GameServices::DATABASE_FILE_NAME), previous(current)
{
    games.SetSignInFails(_options.offline);
    current = this;
}

Services::~Services() { current = previous; }

Services& Services::Current()
{
    if (current == nullptr) {
        throw std::logic_error("No engine services exist: the front end creates them with the runtime");
    }
    if (!Runtime::HasCurrent() || &Runtime::Current() != &current->runtime) {
        throw std::logic_error("The engine services in use belong to another runtime than the running one");
    }
    return *current;
}

bool Services::HasCurrent()
{
    return current != nullptr && Runtime::HasCurrent() && &Runtime::Current() == &current->runtime;
}

} // namespace Engine
