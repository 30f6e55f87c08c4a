// SPDX-License-Identifier: GPL-3.0-or-later
// numora: the game in a window, its automation driver and its command-line tools.
#include "app/AppOptions.h"
#include "app/AssetsLocator.h"
#include "app/SceneRegistry.h"
#include "app/StatsCommand.h"
#include "app/TasksCommand.h"
#include "app/drive/DriveCommand.h"
#include "app/window/WindowHost.h"
#include "engine/core/Stamps.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

std::string JoinNames(const std::vector<std::string>& _names)
{
    std::string joined;
    for (const auto& name : _names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

// The whole text as an unsigned 64-bit number: no sign, no wrap-around, nothing after it.
std::optional<std::uint64_t> ParseSeed(const std::string& _text)
{
    std::uint64_t value = 0;
    const char* end = _text.data() + _text.size();
    const auto [next, error] = std::from_chars(_text.data(), end, value);
    if (_text.empty() || error != std::errc() || next != end) {
        return std::nullopt;
    }
    return value;
}

// The command line: the options, the subcommands and where their values go.
struct CommandLine {
    CLI::App cli{"Numora: a mental-arithmetic training game", "numora"};
    Numora::App::AppOptions options;
    std::string seedText;
    std::string safeArea;
    Numora::App::TasksOptions tasks;
    Numora::App::StatsOptions stats;
    CLI::Option* dataDirOption = nullptr;
    CLI::Option* seedOption = nullptr;
    CLI::App* tasksCommand = nullptr;
    CLI::App* driveCommand = nullptr;
    CLI::App* statsCommand = nullptr;
};

void DeclareOptions(CommandLine& _line)
{
    using namespace Numora::App;
    AppOptions& options = _line.options;
    CLI::App& cli = _line.cli;
    options.dataDir = DefaultDataDir();
    options.stateDir = DefaultStateDir();
    cli.set_version_flag("--version", std::string("numora ") + NUMORA_VERSION);
    cli.fallthrough();
    // The default is shown as the rule, not as this user's folder, so help texts and the
    // manual page read the same for everyone.
    _line.dataDirOption = cli.add_option("--data-dir", options.dataDir,
                                         "where the player's data lives, analytics log included\n"
                                         "(default $XDG_DATA_HOME/numora, else ~/.local/share/numora;\n"
                                         "the analytics log then goes to $XDG_STATE_HOME/numora)");
    _line.seedOption =
        cli.add_option("--seed", _line.seedText, "seed of the random source, for a reproducible run (0 to 2^64-1)");
    cli.add_option("--lang", options.lang, "language of the texts (default: the system's)")
        ->check(CLI::IsMember({"en", "ru"}));
    cli.add_option("--safe-area", _line.safeArea,
                   "simulate a phone's safe area X,Y,W,H in window pixels, origin at the top left");
    cli.add_flag("--offline", options.offline, "game-service sign-ins fail");
    cli.add_option("--server", options.server, "a numora-server for shared leaderboards (http://host:port)")
        ->check([](const std::string& _url) {
            return _url.starts_with("http://") || _url.starts_with("https://") ? std::string()
                                                                               : std::string("expected http://host:port");
        });
    cli.add_flag("--fullscreen", options.fullscreen, "start in full screen");
    cli.add_flag("--mute", options.mute, "no sound this run");
    cli.add_flag("--speak", options.speak, "say the tasks and results aloud through speech-dispatcher this run");
    cli.add_flag("--fps", options.fps, "show the frame-rate meter (development builds)");
    cli.add_flag("--no-history", options.noHistory, "do not record answers in history.db");
    cli.add_option("--renderer", options.renderer,
                   "how the window draws: software (default; no GPU needed), gl (OpenGL, for a real GPU) or "
                   "auto (what SDL picks)")
        ->check(CLI::IsMember({"auto", "software", "gl"}))
        ->capture_default_str();
    cli.add_option("--scene", options.scene, "start a development scene instead of the game");

    _line.tasksCommand = cli.add_subcommand("tasks", "print generated tasks as JSON lines");
    AddTasksOptions(*_line.tasksCommand, _line.tasks);
    _line.driveCommand = cli.add_subcommand("drive", "run the game headless, driven by JSON lines on stdin");
    _line.statsCommand = cli.add_subcommand("stats", "print the player's progress from history.db");
    // The game's --data-dir applies to stats too (before or after the command); named here
    // as well, `stats --help` lists it.
    _line.statsCommand->add_option("--data-dir", options.dataDir,
                                   "the data folder holding history.db\n(default $XDG_DATA_HOME/numora, else "
                                   "~/.local/share/numora)");
    AddStatsOptions(*_line.statsCommand, _line.stats);
    _line.driveCommand->footer(DriveRequestsHelp() + "\nEvery request with its answer: " NUMORA_DOC_DIR
                               "/drive.md\nA Python client: " NUMORA_PYTHON_DIR "/numora_drive.py (PYTHONPATH=" NUMORA_PYTHON_DIR
                               ")");
    cli.footer("Environment:\n  NUMORA_ASSETS  the game's assets folder (default: found next to the program)");
}

// The values CLI11 cannot check by itself; throws CLI::ValidationError.
void CheckValues(CommandLine& _line)
{
    using namespace Numora::App;
    AppOptions& options = _line.options;
    if (_line.seedOption->count() > 0) {
        options.seed = ParseSeed(_line.seedText);
        if (!options.seed) {
            throw CLI::ValidationError("--seed", "expected a whole number from 0 to 18446744073709551615, got '" +
                                                     _line.seedText + "'");
        }
    }
    if (options.dataDir.empty()) {
        throw CLI::ValidationError("--data-dir", "the data folder cannot be an empty path; name a folder");
    }
    if (!_line.safeArea.empty()) {
        options.safeArea = ParseSafeArea(_line.safeArea);
        if (!options.safeArea) {
            throw CLI::ValidationError("--safe-area", "expected X,Y,W,H with a positive size, got '" + _line.safeArea + "'");
        }
    }
    if (_line.tasksCommand->parsed()) {
        CheckTasksOptions(*_line.tasksCommand);
    }
    if (_line.statsCommand->parsed() && !_line.stats.since.empty() && !ParseDay(_line.stats.since)) {
        throw CLI::ValidationError("--since", "expected a date YYYY-MM-DD, e.g. 2026-12-01, got '" + _line.stats.since + "'");
    }
    if (!options.scene.empty()) {
        const auto scenes = DevelopmentScenes();
        if (std::find(scenes.begin(), scenes.end(), options.scene) == scenes.end()) {
            throw CLI::ValidationError("--scene", "unknown scene '" + options.scene + "'; known: " +
                                                      (scenes.empty() ? std::string("none") : JoinNames(scenes)));
        }
    }
}

int UsageError(const std::string& _message)
{
    std::cerr << "numora: " << _message << "\nRun 'numora --help' for the options.\n";
    return 2;
}

// CLI11 answers --help and --version before it looks at the rest of the line; the rest
// must still be a valid line, or `numora --version extra` would pass. The parse error of
// the line without them, if any.
std::optional<std::string> ErrorBesidesHelp(int _argc, char** _argv)
{
    std::vector<char*> rest;
    for (int i = 0; i < _argc; ++i) {
        const std::string word = _argv[i];
        if (i == 0 || (word != "-h" && word != "--help" && word != "--version")) {
            rest.push_back(_argv[i]);
        }
    }
    CommandLine line;
    DeclareOptions(line);
    try {
        line.cli.parse(static_cast<int>(rest.size()), rest.data());
    } catch (const CLI::ParseError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// Parses and checks the command line; the exit code when the run ends here (help,
// version, a bad option), nothing when it goes on.
std::optional<int> Parse(CommandLine& _line, int _argc, char** _argv)
{
    try {
        _line.cli.parse(_argc, _argv);
        CheckValues(_line);
    } catch (const CLI::CallForHelp& e) {
        if (const auto error = ErrorBesidesHelp(_argc, _argv)) {
            return UsageError(*error);
        }
        return _line.cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return _line.cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        if (const auto error = ErrorBesidesHelp(_argc, _argv)) {
            return UsageError(*error);
        }
        return _line.cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(e.what());
    }
    if (_line.dataDirOption->count() > 0) {
        _line.options.stateDir = _line.options.dataDir;
    }
    return std::nullopt;
}

// Runs the chosen command; its exit code, 1 with the reason on stderr when it fails.
int Run(CommandLine& _line)
{
    using namespace Numora::App;
    AppOptions& options = _line.options;
    try {
        if (_line.tasksCommand->parsed()) {
            return RunTasks(_line.tasks, options.seed ? *options.seed : std::random_device{}(), std::cout);
        }
        if (_line.statsCommand->parsed()) {
            return RunStats(_line.stats, options.dataDir,
                            std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count(),
                            std::cout);
        }
        options.assetsDir = RequireAssets();
        if (_line.driveCommand->parsed()) {
            return RunDrive(options, std::cin, std::cout);
        }
        return RunWindow(options);
    } catch (const std::exception& e) {
        std::cerr << "numora: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    Engine::Stamp("main");
    CommandLine line;
    DeclareOptions(line);
    if (const std::optional<int> exitCode = Parse(line, argc, argv)) {
        return *exitCode;
    }
    return Run(line);
}
