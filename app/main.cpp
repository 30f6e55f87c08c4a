// numora: the game in a window, its automation driver and its command-line tools.
#include "app/AppOptions.h"
#include "app/SceneRegistry.h"
#include "app/TasksCommand.h"
#include "app/drive/DriveCommand.h"
#include "app/window/WindowHost.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <iostream>
#include <random>

namespace {

std::string JoinNames(const std::vector<std::string>& _names)
{
    std::string joined;
    for (const auto& name : _names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace Numora::App;

    AppOptions options;
    options.dataDir = DefaultDataDir();
    options.assetsDir = DefaultAssetsDir();
    std::uint64_t seed = 0;
    std::string safeArea;

    CLI::App cli{"Numora: a mental-arithmetic training game", "numora"};
    cli.set_version_flag("--version", std::string("numora ") + NUMORA_VERSION);
    cli.fallthrough();
    cli.add_option("--data-dir", options.dataDir, "where the player's data lives")->capture_default_str();
    auto* seedOption = cli.add_option("--seed", seed, "seed of the random source, for a reproducible run");
    cli.add_option("--lang", options.lang, "language of the texts (default: the system's)")
        ->check(CLI::IsMember({"en", "ru"}));
    cli.add_option("--safe-area", safeArea, "simulate a phone's safe area X,Y,W,H in window pixels");
    cli.add_flag("--offline", options.offline, "game-service sign-ins fail");
    cli.add_option("--server", options.server, "a numora-server for shared leaderboards (http://host:port)")
        ->check([](const std::string& _url) {
            return _url.starts_with("http://") || _url.starts_with("https://") ? std::string()
                                                                               : std::string("expected http://host:port");
        });
    cli.add_flag("--fullscreen", options.fullscreen, "start in full screen");
    cli.add_flag("--fps", options.fps, "show the frame-rate meter (development builds)");
    cli.add_option("--scene", options.scene, "start a development scene instead of the game");

    TasksOptions tasks;
    auto* tasksCommand = cli.add_subcommand("tasks", "print generated tasks as JSON lines");
    AddTasksOptions(*tasksCommand, tasks);
    auto* driveCommand = cli.add_subcommand("drive", "run the game headless, driven by JSON lines on stdin");

    try {
        cli.parse(argc, argv);
        if (!safeArea.empty()) {
            options.safeArea = ParseSafeArea(safeArea);
            if (!options.safeArea) {
                throw CLI::ValidationError("--safe-area", "expected X,Y,W,H with a positive size, got '" + safeArea + "'");
            }
        }
        if (!options.scene.empty()) {
            const auto scenes = DevelopmentScenes();
            if (std::find(scenes.begin(), scenes.end(), options.scene) == scenes.end()) {
                throw CLI::ValidationError("--scene", "unknown scene '" + options.scene + "'; known: " +
                                                          (scenes.empty() ? std::string("none") : JoinNames(scenes)));
            }
        }
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "numora: " << e.what() << "\nRun 'numora --help' for the options.\n";
        return 2;
    }
    if (seedOption->count() > 0) {
        options.seed = seed;
    }

    try {
        if (tasksCommand->parsed()) {
            return RunTasks(tasks, options.seed ? *options.seed : std::random_device{}(), std::cout);
        }
        if (driveCommand->parsed()) {
            return RunDrive(options, std::cin, std::cout);
        }
        return RunWindow(options);
    } catch (const std::exception& e) {
        std::cerr << "numora: " << e.what() << "\n";
        return 1;
    }
}
