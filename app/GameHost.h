// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/AppOptions.h"
#include "engine/core/Runtime.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/Services.h"
#include "engine/store/FolderLock.h"
#include "game/history/HistoryRecorder.h"

#include <memory>
#include <string>

namespace Numora::App {

// The game without a front end: the engine runtime made from the command line, every
// scene registered and the first one loaded. The window and the driver each own one and
// feed it input and frames.
class GameHost {
public:
    // Makes the data folder (0700) and takes its lock, unless _lock already holds it.
    // Throws Engine::FolderLock::Busy when another copy of the game uses the folder.
    explicit GameHost(AppOptions _options, std::unique_ptr<Engine::FolderLock> _lock = nullptr);
    // The data folder made and locked, for a front end that must know before it opens.
    static std::unique_ptr<Engine::FolderLock> LockDataFolder(const AppOptions& _options);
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
    // Held until the host is gone, after the last save.
    std::unique_ptr<Engine::FolderLock> folderLock;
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
