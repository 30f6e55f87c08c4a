// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "DriveClient.h"
#include "TaskText.h"

#include "engine/core/Color.h"
#include "game/colors/ColorThemeType.h"
#include "game/colors/ColorsTheme.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Numora::App::Testing {

// A seeded Quiz, Practice, Marathon or Training played through `numora drive --scene NAME` in a
// fresh data folder. It reads the task from the scene tree, works out the right answer
// from the task's text, counts the frames the driver runs (so that times on the game's
// manual clock can be replayed exactly), and can start again on the same data folder (a
// restart of the process) to see what persisted.
class ModeGame {
public:
    struct Mode {
        const char* scene;
        // The area below the scene's screen: where the builder puts the mode.
        const char* area;
    };
    static constexpr Mode QUIZ{"quiz", "QuizScreensDirector/Canvas/QuizScreen/quizUIC"};
    static constexpr Mode PRACTICE{"practice", "PracticeScreensDirector/Canvas/PracticeScreen/practiceUIC"};
    static constexpr Mode MARATHON{"marathon", "MarathonScreensDirector/Canvas/MarathonScreen/marathonUIC"};
    static constexpr Mode TRAINING{"training", "TrainingScreensDirector/Canvas/TrainingScreen/trainingUIC"};

    // A fresh data folder picks its theme by the minute of the wall clock; the game is
    // switched to _theme at every start so that a run shows the same colours at any time.
    ModeGame(Mode _mode, std::uint64_t _seed, Colors::ColorThemeType _theme = Colors::ColorThemeType::DARK);
    ModeGame(const ModeGame&) = delete;
    ModeGame& operator=(const ModeGame&) = delete;
    ~ModeGame();

    // Quits the game as the application would, then starts it again on the same data.
    void Restart();

    DriveClient& Client() { return *client; }
    // A path below the mode's area ("taskPanel/taskTimer/timerText").
    std::string PathOf(const std::string& _relative) const { return std::string(mode.area) + "/" + _relative; }
    static std::string ButtonPath(int _index) { return "taskPanel/buttons/" + std::to_string(_index); }

    nlohmann::json Tree();
    nlohmann::json Node(const std::string& _relative);
    std::string Text(const std::string& _relative);
    // Active in the hierarchy.
    bool IsActive(const std::string& _relative);
    // The colour a button's colour set tints it with (white when untinted).
    Engine::Color Tint(const std::string& _relative);
    Engine::Color ColorOf(const std::string& _relative);

    std::string TaskText() { return Text("taskPanel/TaskCard/taskText"); }
    int RightIndex();
    int WrongIndex() { return (RightIndex() + 1) % 4; }
    int Operations() { return OperationsIn(TaskText()); }
    std::string Sign() { return TopSign(TaskText()); }

    // Taps the middle of the object as a finger would. Throws when something else takes
    // the tap (a blocker, a popup's shade): a test that means to tap what lies under one
    // asks Client() and looks at the answer's "hit".
    void Tap(const std::string& _relative);
    void TapHandler(const std::string& _handler);
    void Answer(int _index) { Tap(ButtonPath(_index)); }
    void AnswerRight() { Answer(RightIndex()); }
    void AnswerWrong() { Answer(WrongIndex()); }
    // Waits for the Next button to come in, then presses it.
    void Next();
    void Key(const std::string& _key);
    void SystemBack() { Key("back"); }
    void Advance(double _seconds);
    void Frames(int _count);
    // Writes screenshots/_name.png in the working folder; returns the file.
    std::filesystem::path Screenshot(const std::string& _name);

    int Scores() { return std::stoi(Text("scoresUIE/scoresText")); }
    // The last points flash: "+40", "0", "-20".
    std::string Flash() { return Text("taskPanel/addScoresUIE/scoresText"); }
    bool IsBestTipShown() { return IsActive("scoresUIE/bestTipObj"); }
    bool IsNextShown() { return IsActive("taskPanel/nextUIE/NextBtn"); }

    // Frames run since this process started, and the game's unscaled clock after a
    // number of frames.
    long FramesRun() const { return frames; }
    static double ClockAt(long _frames);

    nlohmann::json Events() { return client->Events(); }
    std::vector<std::string> EventNames();
    // The events sent after the first _skip ones.
    nlohmann::json EventsAfter(std::size_t _skip);
    // Events sent since the last call (names and parameters).
    nlohmann::json NewEvents();

    // The theme the scene shows now, read from its background.
    const Colors::ColorsTheme& Theme();
    // Presses Tab unless the scene already shows the dark or the light theme.
    void UseTheme(bool _dark);

private:
    void Start();
    // Takes the frames an answer ran and forgets the tree, which they may have changed.
    void Count(const nlohmann::json& _answer);

    Mode mode;
    std::uint64_t seed;
    Colors::ColorThemeType theme;
    std::filesystem::path dataDir;
    std::unique_ptr<DriveClient> client;
    long frames = 0;
    nlohmann::json tree;
    bool treeValid = false;
    std::size_t eventsSeen = 0;
};

// An analytics event as the driver reports it, for comparing with what it sent.
nlohmann::json Event(const std::string& _name, nlohmann::json _params = nlohmann::json::object());
// Each analytics event as one line: its name, then its parameters as JSON when it has any.
std::vector<std::string> Described(const nlohmann::json& _events);

// Whether two colours agree to the driver's rounding.
bool SameColor(const Engine::Color& _a, const Engine::Color& _b);
// The shipped colour themes.
const Colors::ColorsTheme& ShippedTheme(bool _dark);

// Where the screenshots of these tests go: screenshots/ in the working folder.
std::filesystem::path ScreenshotsFolder();
// One pixel of a written screenshot, counted from its top-left corner.
Engine::Color ScreenshotPixel(const std::filesystem::path& _file, int _x, int _y);
// Whether two colours agree to one step of 8-bit rounding per channel.
bool NearColor(const Engine::Color& _a, const Engine::Color& _b);
// The page colour of the shipped theme: what a screenshot shows where nothing lies over
// the background, such as its top-left corner.
Engine::Color PageColor(bool _dark);
// A written screenshot of a real picture with the theme's page at its corner, or, when
// _shaded, a popup's shade darker than the page there. Reports through gtest.
void ExpectPageAtCorner(const std::filesystem::path& _file, bool _dark, bool _shaded = false);

} // namespace Numora::App::Testing
