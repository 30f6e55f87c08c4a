// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/Services.h"

#include "engine/core/Runtime.h"

#include <stdexcept>

namespace Engine {

namespace {

std::filesystem::path ResolveDataDir(Runtime& _runtime, const std::filesystem::path& _dataDir)
{
    return _dataDir.empty() ? std::filesystem::path(_runtime.GetApplication().PersistentDataPath()) : _dataDir;
}

} // namespace

Services::Services(Runtime& _runtime, Options _options)
    : runtime(_runtime), dataDir(ResolveDataDir(_runtime, _options.dataDir)), resources(std::move(_options.assetsDir)),
      analytics((_options.stateDir.empty() ? dataDir : _options.stateDir) / AnalyticsSdk::LOG_FILE_NAME),
      games(_runtime, dataDir / GameServices::DATABASE_FILE_NAME),
      classroom(_runtime, dataDir / GameServices::DATABASE_FILE_NAME)
{
    games.SetSignInFails(_options.offline);
}

Services::~Services() = default;

Services& Services::Attach(Runtime& _runtime, Options _options)
{
    return _runtime.Services().Attach<Services>(_runtime, std::move(_options));
}

Services& Services::Current() { return Service<Services>(); }

bool Services::HasCurrent() { return FindService<Services>() != nullptr; }

} // namespace Engine
