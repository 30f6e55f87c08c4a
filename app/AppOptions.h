// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Runtime.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Numora::App {

// What the command line chose, shared by the window, the driver and the commands.
struct AppOptions {
    std::filesystem::path dataDir;
    std::optional<std::uint64_t> seed;
    std::string lang;                    // "", "en" or "ru"; empty follows the system
    std::optional<Engine::Rect> safeArea; // simulated cut-out, in window pixels from the top left
    std::string scene;                   // development scenes only; empty plays the game
    bool offline = false;
    // A numora-server ("http://host:port") for shared leaderboards; empty: the preference
    // SERVER_PREFERENCE, and when that is empty too, the local stand-in.
    std::string server;
    bool fullscreen = false;
    bool fps = false;
    bool noHistory = false;              // answers are not recorded in history.db
    bool mute = false;                   // no sound this run (the stored choice stays)
    bool speak = false;                  // self-voicing this run, whatever the preference says
    std::string renderer = "software";   // how the window draws: "software", "gl" or "auto"
    std::filesystem::path assetsDir;
    // Where the capped analytics log lives; --data-dir puts it in the data folder too.
    std::filesystem::path stateDir;
};

inline constexpr const char* SERVER_PREFERENCE = "LeaderboardServerUrl";

// $XDG_DATA_HOME/numora, else ~/.local/share/numora (a relative XDG_DATA_HOME is ignored,
// as the XDG base directory rules say).
std::filesystem::path DefaultDataDir();
// $XDG_STATE_HOME/numora, else ~/.local/state/numora (a relative XDG_STATE_HOME is ignored).
std::filesystem::path DefaultStateDir();
// "X,Y,W,H" with non-negative numbers and a positive size; nullopt when malformed.
std::optional<Engine::Rect> ParseSafeArea(const std::string& _text);
// The device language: --lang when given, else the system's as gettext finds it (LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG; LANGUAGE is ignored in the C locale).
Engine::SystemLanguage ResolveLanguage(const std::string& _lang);

Engine::Runtime::Options MakeRuntimeOptions(const AppOptions& _options);

} // namespace Numora::App
