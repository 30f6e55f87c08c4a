#pragma once
#include "app/AppOptions.h"
#include "engine/core/Runtime.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/Services.h"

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
    // With a leaderboard server: its name popup and its Records screen.
    void UseLeaderboardServer();
    void ShowServerBoards();

    AppOptions options;
    std::string failure;
    std::unique_ptr<Engine::Runtime> runtime;
    // Made right after the runtime; outlives its teardown, whose hooks may still use it.
    std::unique_ptr<Engine::Services> services;
    std::unique_ptr<Engine::PlatformServices> platform;
};

} // namespace Numora::App
