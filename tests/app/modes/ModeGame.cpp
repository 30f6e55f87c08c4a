// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModeGame.h"

#include "../quiz/QuizGame.h"

#include <stdexcept>

namespace Numora::App::Testing {

using nlohmann::json;

// Drives one game process for the mode tests and turns its scene tree into task text, answers,
// scores and events. Start() launches the process, runs the first frame and sets the theme;
// Restart() does so again on the same data folder, which lives as long as this object. Reads go
// through Tree(), which keeps the last answer of the driver, so every method here that taps,
// presses a key or runs frames must call Invalidate() or later reads would show the old screen.
// Code that acts through Client() directly bypasses this.
ModeGame::ModeGame(Mode _mode, std::uint64_t _seed, std::string _theme)
    : mode(_mode), seed(_seed), theme(std::move(_theme)), dataDir(MakeTempDir(std::string("numora-") + _mode.scene))
{
    Start();
}

ModeGame::~ModeGame()
{
    // The client goes first, so that the folder is not removed while the game is still using it.
    // The error code keeps a failed removal from throwing out of the destructor.
    client.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

void ModeGame::Start()
{
    client = std::make_unique<DriveClient>(std::vector<std::string>{
        "--scene", mode.scene, "--seed", std::to_string(seed), "--data-dir", dataDir.string(), "--lang", "en"});
    // The game starts in its first frame.
    client->Frames(1);
    // The count and the tree belong to the previous process. Both are reset before UseTheme(),
    // which already reads the tree.
    eventsSeen = 0;
    Invalidate();
    UseTheme(theme == "dark");
}

void ModeGame::Restart()
{
    // Throws before the new start, so a test cannot go on with data left by a failed shutdown.
    if (client->Quit() != 0) {
        throw std::runtime_error("the game did not quit cleanly");
    }
    client.reset();
    Start();
}

json ModeGame::Tree()
{
    if (!treeValid) {
        tree = client->Tree();
        treeValid = true;
    }
    // Returned as a copy, so a caller can keep a tree and compare it with a later one.
    return tree;
}

json ModeGame::Node(const std::string& _relative) { return NodeAt(Tree(), PathOf(_relative)); }

std::string ModeGame::Text(const std::string& _relative) { return Node(_relative).at("text").get<std::string>(); }

bool ModeGame::IsActive(const std::string& _relative) { return Node(_relative).at("active").get<bool>(); }

std::array<int, 4> ModeGame::Answers()
{
    std::array<int, 4> answers{};
    for (int i = 0; i < 4; ++i) {
        answers[static_cast<std::size_t>(i)] = std::stoi(Text("taskPanel/buttons/" + std::to_string(i) + "/btnText"));
    }
    return answers;
}

// Evaluates the task's text and looks for that number on the buttons: for a value of 17 and
// buttons 16, 18, 17, 15 it returns 2.
int ModeGame::RightIndex()
{
    const int value = QuizGame::Evaluate(TaskText());
    const auto answers = Answers();
    for (int i = 0; i < 4; ++i) {
        if (answers[static_cast<std::size_t>(i)] == value) {
            return i;
        }
    }
    throw std::runtime_error("no answer button shows the value of " + TaskText());
}

int ModeGame::Operations() { return QuizGame::OperationsIn(TaskText()); }

std::string ModeGame::Sign() { return QuizGame::TopSign(TaskText()); }

void ModeGame::Tap(const std::string& _relative)
{
    const json answer = client->TapPath(PathOf(_relative));
    Invalidate();
    // The hit path has to begin with the tapped path, so a hit on a child of the object, such as a
    // button's text, counts as well.
    if (answer.at("hit").get<std::string>().rfind(PathOf(_relative), 0) != 0) {
        throw std::runtime_error("a tap on " + _relative + " was taken by " + answer.at("hit").get<std::string>());
    }
}

void ModeGame::TapHandler(const std::string& _handler)
{
    client->TapHandler(_handler);
    Invalidate();
}

void ModeGame::Next()
{
    // This is game time, so a test that counts seconds must include it.
    Advance(0.3);
    TapHandler("NextUIE.OnBtnPressed");
}

void ModeGame::SystemBack()
{
    client->Back();
    Invalidate();
}

void ModeGame::Advance(double _seconds)
{
    client->Advance(_seconds);
    Invalidate();
}

void ModeGame::Frames(int _count)
{
    client->Frames(_count);
    Invalidate();
}

void ModeGame::Screenshot(const std::string& _name) { client->Screenshot(ScreenshotsFolder() / (_name + ".png")); }

std::vector<std::string> ModeGame::EventNames()
{
    std::vector<std::string> names;
    for (const json& event : Events()) {
        names.push_back(event.at("name").get<std::string>());
    }
    return names;
}

json ModeGame::NewEvents()
{
    const json all = Events();
    json fresh = json::array();
    // With 4 events seen and 7 in the list, this returns the last 3 and then counts 7 as seen.
    for (std::size_t i = eventsSeen; i < all.size(); ++i) {
        fresh.push_back(all[i]);
    }
    eventsSeen = all.size();
    return fresh;
}

void ModeGame::UseTheme(bool _dark)
{
    // Cuts the last part off the area, since Background lies beside the mode's area, directly
    // under its screen.
    const std::string screen = std::string(mode.area).substr(0, std::string(mode.area).rfind('/'));
    const json node = NodeAt(Tree(), screen + "/Background");
    const json& rgba = node.at("color");
    const Engine::Color background{rgba.at(0).get<float>(), rgba.at(1).get<float>(), rgba.at(2).get<float>(),
                                   rgba.at(3).get<float>()};
    // Only the dark background is compared; any other colour counts as light.
    const bool isDark = SameColor(background, ShippedTheme(true).ColorOf(Colors::ColoredType::BACKGROUND));
    if (isDark != _dark) {
        client->Ok({{"cmd", "key"}, {"key", "tab"}});
        Invalidate();
    }
}

std::filesystem::path ScreenshotsFolder()
{
    std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> Described(const nlohmann::json& _events)
{
    std::vector<std::string> lines;
    for (const nlohmann::json& event : _events) {
        std::string line = event.at("name").get<std::string>();
        // An event without parameters stays a bare name. dump() writes keys in alphabetical order,
        // so expected lines must list them that way, "Level" before "Result".
        if (!event.at("params").empty()) {
            line += " " + event.at("params").dump();
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace Numora::App::Testing
