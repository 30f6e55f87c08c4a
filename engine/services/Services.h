// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/resources/Resources.h"
#include "engine/services/AnalyticsSdk.h"
#include "engine/services/ClassroomClient.h"
#include "engine/services/GameServices.h"

#include <filesystem>

namespace Engine {

class Runtime;

// The engine's resource and online services for one runtime: installed text resources,
// the analytics SDK, the game-services client and the class client. The front end attaches them to the
// runtime right after making it (and before the first scene loads); the runtime owns
// them and destroys them after its scenes. Current() finds those of the running runtime.
class Services {
public:
    static constexpr const char* SERVICE_NAME = "engine services (the front end attaches them)";
    struct Options {
        std::filesystem::path assetsDir;
        // Where services.db (and analytics.jsonl unless stateDir says) lives; empty takes the application's
        // persistent data folder.
        std::filesystem::path dataDir;
        // Game-services sign-ins fail, as on a phone without a connection.
        bool offline = false;
        // Where analytics.jsonl, a capped log, lives; empty takes dataDir.
        std::filesystem::path stateDir;
    };

    // Makes the services of _runtime, owned by it.
    static Services& Attach(Runtime& _runtime, Options _options);

    // Use Attach; public only for the runtime's service list.
    Services(Runtime& _runtime, Options _options);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services();

    // Throws std::logic_error when no services exist for the running runtime.
    static Services& Current();
    static bool HasCurrent();

    Runtime& Owner() const { return runtime; }
    const std::filesystem::path& DataDir() const { return dataDir; }
    Resources& GetResources() { return resources; }
    AnalyticsSdk& Analytics() { return analytics; }
    GameServices& Games() { return games; }
    ClassroomClient& Classroom() { return classroom; }

private:
    Runtime& runtime;
    std::filesystem::path dataDir;
    Resources resources;
    AnalyticsSdk analytics;
    GameServices games;
    ClassroomClient classroom;
};

} // namespace Engine
