// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "../modes/DriveClient.h"

#include "engine/core/Color.h"
#include "game/colors/ColorsTheme.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Numora::App::Testing {

// A seeded Quiz played through `numora drive --scene quiz` in a fresh data folder. It
// reads the task from the scene tree, works out the right answer from the task's text,
// and counts the frames the driver runs, so that times on the game's manual clock can be
// replayed exactly.
class QuizGame {
public:
    static constexpr const char* AREA = "QuizScreensDirector/Canvas/QuizScreen/quizUIC";

    explicit QuizGame(std::uint64_t _seed, std::vector<std::string> _extraArgs = {});
    ~QuizGame();

    DriveClient& Client() { return *client; }
    // A path below the Quiz area ("taskPanel/taskTimer/timerText").
    static std::string PathOf(const std::string& _relative) { return std::string(AREA) + "/" + _relative; }

    nlohmann::json Tree();
    nlohmann::json Node(const std::string& _relative);
    std::string Text(const std::string& _relative);
    bool IsActive(const std::string& _relative);
    // The colour a button's colour set tints it with (white when untinted).
    Engine::Color Tint(const std::string& _relative);
    Engine::Color ColorOf(const std::string& _relative);

    std::string TaskText();
    std::array<int, 4> Answers();
    // The value of the task's expression, computed from its text.
    int TaskValue();
    int RightIndex();
    int WrongIndex();
    static std::string ButtonPath(int _index) { return "taskPanel/buttons/" + std::to_string(_index); }

    void Tap(const std::string& _relative);
    void TapHandler(const std::string& _handler);
    void Answer(int _index) { Tap(ButtonPath(_index)); }
    void AnswerRight() { Answer(RightIndex()); }
    void AnswerWrong() { Answer(WrongIndex()); }
    void Key(const std::string& _key);
    void Advance(double _seconds);
    int Scores() { return std::stoi(Text("scoresUIE/scoresText")); }

    // Frames run so far, and the game's unscaled clock after a number of frames.
    long Frames() const { return frames; }
    static double ClockAt(long _frames);

    nlohmann::json Events() { return client->Events(); }
    std::vector<std::string> EventNames();

    // The theme the scene shows now, read from its background.
    const Colors::ColorsTheme& Theme();
    // Presses Tab until the scene shows _dark ? DARK : LIGHT.
    void UseTheme(bool _dark);

    // The text value of a task ("(3 × 4) + 5" → 17).
    static int Evaluate(const std::string& _text);
    // How many operations the text holds.
    static int OperationsIn(const std::string& _text);
    // The sign of the outermost operation ("+", "-", "×", "÷").
    static std::string TopSign(const std::string& _text);

private:
    void Count(const nlohmann::json& _answer);

    std::filesystem::path dataDir;
    std::unique_ptr<DriveClient> client;
    long frames = 0;
    nlohmann::json tree;
    bool treeValid = false;
};

// Whether two colours agree to the driver's rounding.
bool SameColor(const Engine::Color& _a, const Engine::Color& _b);

// The shipped colour themes.
const Colors::ColorsTheme& ShippedTheme(bool _dark);

// One pixel of a written screenshot, counted from its top-left corner.
Engine::Color ScreenshotPixel(const std::filesystem::path& _file, int _x, int _y);
// Whether two colours agree to one step of 8-bit rounding per channel.
bool NearColor(const Engine::Color& _a, const Engine::Color& _b);
// The page colour of the shipped theme: what a screenshot shows where nothing lies over
// the background, such as its top-left corner.
Engine::Color PageColor(bool _dark);

} // namespace Numora::App::Testing
