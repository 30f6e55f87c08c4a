#pragma once
#include "app/AppOptions.h"
#include "engine/core/Runtime.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/Services.h"
#include "game/history/HistoryRecorder.h"

#include <memory>
#include <string>

namespace Numora::App {

// The game without a front end: the engine runtime made from the command line, every
// scene registered and the first one loaded. The window and the driver each own one and
// feed it input and frames.
class GameHost {
public:
    explicit GameHost(AppOptions _options);
    ~GameHost();

    Engine::Runtime& Runtime() { return *runtime; }
    Engine::Services& Services() { return *services; }
    Engine::PlatformServices& Platform() { return *platform; }
    const AppOptions& Options() const { return options; }

    void Frame(double _unscaledDelta) { runtime->RunFrame(_unscaledDelta); }
    bool HasQuit() const { return runtime->HasQuit(); }
    // Whether the game stopped because of an uncaught error (reported on stderr at exit).
    bool HasFailed() const { return !failure.empty(); }
    // Asks the application to quit and runs the frame in which the quit hooks run.
    void Quit();

private:
    // The game services' leaderboard screen, with the boards of this game.
    void ShowLeaderboards();

    AppOptions options;
    std::string failure;
    Engine::Subscription failureListener;
    // Made before the runtime and gone after it, so the games its scenes end are written.
    std::unique_ptr<History::HistoryRecorder> history;
    std::unique_ptr<Engine::Runtime> runtime;
    // Owned by the runtime, which destroys them after its scenes.
    Engine::Services* services = nullptr;
    Engine::PlatformServices* platform = nullptr;
};

} // namespace Numora::App
