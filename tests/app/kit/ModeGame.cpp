// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModeGame.h"

#include "engine/platform/sdl/OffscreenRenderer.h"
#include "game/colors/ColorsMeta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Numora::App::Testing {

using nlohmann::json;

namespace {

Engine::Color ColorFrom(const json& _rgba)
{
    return {_rgba.at(0).get<float>(), _rgba.at(1).get<float>(), _rgba.at(2).get<float>(), _rgba.at(3).get<float>()};
}

} // namespace

ModeGame::ModeGame(Mode _mode, std::uint64_t _seed, Colors::ColorThemeType _theme)
    : mode(_mode), seed(_seed), theme(_theme), dataDir(MakeTempDir(std::string("numora-") + _mode.scene))
{
    Start();
}

ModeGame::~ModeGame()
{
    client.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

void ModeGame::Start()
{
    client = std::make_unique<DriveClient>(std::vector<std::string>{
        "--scene", mode.scene, "--seed", std::to_string(seed), "--data-dir", dataDir.string(), "--lang", "en"});
    // A new process starts its clock again, and the game starts in its first frame.
    frames = 0;
    eventsSeen = 0;
    Count(client->Ok({{"cmd", "frames"}, {"n", 1}}));
    UseTheme(theme == Colors::ColorThemeType::DARK);
}

void ModeGame::Restart()
{
    if (client->Quit() != 0) {
        throw std::runtime_error("the game did not quit cleanly");
    }
    client.reset();
    Start();
}

void ModeGame::Count(const json& _answer)
{
    if (_answer.contains("frames")) {
        frames += _answer.at("frames").get<long>();
    }
    treeValid = false;
}

json ModeGame::Tree()
{
    if (!treeValid) {
        tree = client->Tree();
        treeValid = true;
    }
    return tree;
}

json ModeGame::Node(const std::string& _relative) { return NodeAt(Tree(), PathOf(_relative)); }

std::string ModeGame::Text(const std::string& _relative) { return Node(_relative).at("text").get<std::string>(); }

bool ModeGame::IsActive(const std::string& _relative) { return Node(_relative).at("active").get<bool>(); }

Engine::Color ModeGame::Tint(const std::string& _relative)
{
    const json node = Node(_relative);
    return node.contains("tint") ? ColorFrom(node.at("tint")) : Engine::Color{};
}

Engine::Color ModeGame::ColorOf(const std::string& _relative) { return ColorFrom(Node(_relative).at("color")); }

int ModeGame::RightIndex() { return treeValid ? RightAnswerIndex(tree, mode.area) : AskRightAnswerIndex(*client, mode.area); }

void ModeGame::Tap(const std::string& _relative)
{
    const json answer = client->TapPath(PathOf(_relative));
    Count(answer);
    // The object itself or one of its children ("buttons/2/btnText" for "buttons/2").
    const std::string target = PathOf(_relative);
    const std::string hit = answer.at("hit").get<std::string>();
    if (hit != target && hit.rfind(target + "/", 0) != 0) {
        throw std::runtime_error("a tap on " + _relative + " was taken by " + hit);
    }
}

void ModeGame::TapHandler(const std::string& _handler) { Count(client->TapHandler(_handler)); }

void ModeGame::Next()
{
    Advance(0.3);
    TapHandler("NextUIE.OnBtnPressed");
}

void ModeGame::Key(const std::string& _key) { Count(client->Ok({{"cmd", "key"}, {"key", _key}})); }

void ModeGame::Advance(double _seconds) { Count(client->Ok({{"cmd", "advance"}, {"seconds", _seconds}})); }

void ModeGame::Frames(int _count) { Count(client->Ok({{"cmd", "frames"}, {"n", _count}})); }

std::filesystem::path ModeGame::Screenshot(const std::string& _name)
{
    const std::filesystem::path file = ScreenshotsFolder() / (_name + ".png");
    client->Screenshot(file);
    return file;
}

double ModeGame::ClockAt(long _frames)
{
    // The same sum the engine makes, frame by frame.
    double clock = 0.0;
    for (long i = 0; i < _frames; ++i) {
        clock += 1.0 / 60.0;
    }
    return clock;
}

std::vector<std::string> ModeGame::EventNames()
{
    std::vector<std::string> names;
    for (const json& event : Events()) {
        names.push_back(event.at("name").get<std::string>());
    }
    return names;
}

json ModeGame::EventsAfter(std::size_t _skip)
{
    const json all = Events();
    json tail = json::array();
    for (std::size_t i = _skip; i < all.size(); ++i) {
        tail.push_back(all[i]);
    }
    return tail;
}

json ModeGame::NewEvents()
{
    json fresh = EventsAfter(eventsSeen);
    eventsSeen += fresh.size();
    return fresh;
}

const Colors::ColorsTheme& ModeGame::Theme()
{
    const std::string area(mode.area);
    const std::string screen = area.substr(0, area.rfind('/'));
    const Engine::Color background = ColorFrom(NodeAt(Tree(), screen + "/Background").at("color"));
    for (bool dark : {true, false}) {
        if (SameColor(background, ShippedTheme(dark).ColorOf(Colors::ColoredType::BACKGROUND))) {
            return ShippedTheme(dark);
        }
    }
    throw std::runtime_error("the background shows neither theme");
}

void ModeGame::UseTheme(bool _dark)
{
    if ((Theme().ColorTheme() == Colors::ColorThemeType::DARK) != _dark) {
        Key("tab");
    }
}

json Event(const std::string& _name, json _params) { return {{"name", _name}, {"params", std::move(_params)}}; }

std::vector<std::string> Described(const json& _events)
{
    std::vector<std::string> lines;
    for (const json& event : _events) {
        std::string line = event.at("name").get<std::string>();
        if (!event.at("params").empty()) {
            line += " " + event.at("params").dump();
        }
        lines.push_back(line);
    }
    return lines;
}

bool SameColor(const Engine::Color& _a, const Engine::Color& _b)
{
    return std::fabs(_a.r - _b.r) < 2e-3f && std::fabs(_a.g - _b.g) < 2e-3f && std::fabs(_a.b - _b.b) < 2e-3f &&
           std::fabs(_a.a - _b.a) < 2e-3f;
}

const Colors::ColorsTheme& ShippedTheme(bool _dark)
{
    static const Colors::ColorsMeta meta = [] {
        std::ifstream file(std::filesystem::path(NUMORA_TEST_ASSETS_DIR) / "Numora/Colors/ColorsMeta.json");
        std::stringstream text;
        text << file.rdbuf();
        return Colors::ColorsMeta::FromJson(text.str());
    }();
    return *meta[_dark ? Colors::ColorThemeType::DARK : Colors::ColorThemeType::LIGHT];
}

std::filesystem::path ScreenshotsFolder()
{
    std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

Engine::Color ScreenshotPixel(const std::filesystem::path& _file, int _x, int _y)
{
    const std::uint32_t rgba = Engine::OffscreenRenderer::PngPixelAt(_file, _x, _y);
    const auto channel = [rgba](int _shift) { return static_cast<float>((rgba >> _shift) & 0xFFu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

bool NearColor(const Engine::Color& _a, const Engine::Color& _b)
{
    const float step = 1.5f / 255.0f;
    return std::fabs(_a.r - _b.r) < step && std::fabs(_a.g - _b.g) < step && std::fabs(_a.b - _b.b) < step &&
           std::fabs(_a.a - _b.a) < step;
}

Engine::Color PageColor(bool _dark) { return ShippedTheme(_dark).ColorOf(Colors::ColoredType::BACKGROUND); }

void ExpectPageAtCorner(const std::filesystem::path& _file, bool _dark, bool _shaded)
{
    SCOPED_TRACE(_file.string());
    ASSERT_TRUE(std::filesystem::exists(_file));
    EXPECT_GT(std::filesystem::file_size(_file), 10000u) << "a real picture, not an empty frame";
    const Engine::Color corner = ScreenshotPixel(_file, 2, 2);
    const Engine::Color page = PageColor(_dark);
    if (_shaded) {
        EXPECT_LT(corner.r + corner.g + corner.b, page.r + page.g + page.b) << "the popup's shade over the page";
        // A translucent shade lets the page show; black is a frame with nothing drawn.
        EXPECT_GT(corner.r + corner.g + corner.b, 0.0f) << "the page under the shade";
    } else {
        EXPECT_TRUE(NearColor(corner, page)) << "the page of the chosen theme";
    }
}

} // namespace Numora::App::Testing
