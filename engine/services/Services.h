#pragma once
#include "engine/resources/Resources.h"
#include "engine/services/AnalyticsSdk.h"
#include "engine/services/GameServices.h"

#include <filesystem>

namespace Engine {

class Runtime;

// The engine's resource and online services for one runtime: installed text resources,
// the analytics SDK and the game-services client. The front end that owns the runtime
// constructs one right after it (and before the first scene loads) and keeps it for the
// runtime's life; while it exists, Current() finds it. Like runtimes, they nest: the
// newest one is current until it goes.
class Services {
public:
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

private:
    Runtime& runtime;
    std::filesystem::path dataDir;
    Resources resources;
    AnalyticsSdk analytics;
    GameServices games;
    Services* previous = nullptr;
};

} // namespace Engine
