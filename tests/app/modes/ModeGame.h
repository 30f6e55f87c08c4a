// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "DriveClient.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Numora::App::Testing {

// A seeded Practice or Marathon played through `numora drive --scene NAME`. It reads the
// task from the scene tree, works out the right answer from the task's text, and can
// start again on the same data folder (a restart of the process) to see what persisted.
class ModeGame {
public:
    struct Mode {
        const char* scene;
        // The area below the scene's screen: where the builder puts the mode.
        const char* area;
    };
    static constexpr Mode PRACTICE{"practice", "PracticeScreensDirector/Canvas/PracticeScreen/practiceUIC"};
    static constexpr Mode MARATHON{"marathon", "MarathonScreensDirector/Canvas/MarathonScreen/marathonUIC"};

    ModeGame(Mode _mode, std::uint64_t _seed, std::string _theme = "dark");
    ~ModeGame();

    // Quits the game as the application would, then starts it again on the same data.
    void Restart();

    DriveClient& Client() { return *client; }
    std::string PathOf(const std::string& _relative) const { return std::string(mode.area) + "/" + _relative; }

    nlohmann::json Tree();
    nlohmann::json Node(const std::string& _relative);
    std::string Text(const std::string& _relative);
    // Active in the hierarchy.
    bool IsActive(const std::string& _relative);

    std::string TaskText() { return Text("taskPanel/TaskCard/taskText"); }
    std::array<int, 4> Answers();
    int RightIndex();
    int WrongIndex() { return (RightIndex() + 1) % 4; }
    int Operations();
    std::string Sign();

    void Tap(const std::string& _relative);
    void TapHandler(const std::string& _handler);
    void AnswerRight() { Tap("taskPanel/buttons/" + std::to_string(RightIndex())); }
    void AnswerWrong() { Tap("taskPanel/buttons/" + std::to_string(WrongIndex())); }
    // Waits for the Next button to come in, then presses it.
    void Next();
    void SystemBack();
    void Advance(double _seconds);
    void Frames(int _count);
    void Screenshot(const std::string& _name);

    int Scores() { return std::stoi(Text("scoresUIE/scoresText")); }
    // The last points flash: "+40", "0", "-20".
    std::string Flash() { return Text("taskPanel/addScoresUIE/scoresText"); }
    bool IsBestTipShown() { return IsActive("scoresUIE/bestTipObj"); }
    bool IsNextShown() { return IsActive("taskPanel/nextUIE/NextBtn"); }

    nlohmann::json Events() { return client->Events(); }
    std::vector<std::string> EventNames();
    // Events sent since the last call (names and parameters).
    nlohmann::json NewEvents();

    // Presses Tab until the scene shows the dark or the light theme.
    void UseTheme(bool _dark);

private:
    void Start();
    void Invalidate() { treeValid = false; }

    Mode mode;
    std::uint64_t seed;
    std::string theme;
    std::filesystem::path dataDir;
    std::unique_ptr<DriveClient> client;
    nlohmann::json tree;
    bool treeValid = false;
    std::size_t eventsSeen = 0;
};

// Each analytics event as one line: its name, then its parameters as JSON when it has any.
std::vector<std::string> Described(const nlohmann::json& _events);

// Where the screenshots of these tests go: screenshots/ in the working folder.
std::filesystem::path ScreenshotsFolder();

} // namespace Numora::App::Testing
