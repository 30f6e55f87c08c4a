// SPDX-License-Identifier: GPL-3.0-or-later
// Readability of everything the game draws, in both themes: every text against what is
// drawn under it (WCAG 2.1 AA: 4.5:1, large text 3:1), every button and level dot against
// what it sits on (3:1), done and waiting level dots against each other, and no text
// smaller than capitals 12 pixels tall in the default window. The colours come from the
// theme asset through the game's own tuners, and every text is drawn in one of the theme's
// colours (a text no tuner colours keeps its white and vanishes on a light card): the game
// is played through the driver and its frames are measured as drawn.
#include "../kit/TaskText.h"
#include "app/GameHost.h"
#include "app/drive/DriveSession.h"
#include "tests/app/game/InProcessGame.h"
#include "framework/services/LeaderboardOverlay.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCollector.h"
#include "game/colors/ColorsMeta.h"
#include "game/ui/Widgets.h"

#include "game/ui/classroom/AssignmentLineUIE.h"
#include "game/ui/classroom/ClassroomUIC.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Numora::App::AppOptions;
using Numora::App::DriveSession;
using Numora::App::GameHost;

constexpr float TEXT_RATIO = 4.5f;
constexpr float LARGE_TEXT_RATIO = 3.0f;
constexpr float CONTROL_RATIO = 3.0f;
// Large text: 24 px, or 18.67 px bold, in the 450-pixel-wide default window; in canvas units.
constexpr float DEFAULT_WINDOW_SCALE = 450.0f / 1080.0f;
constexpr float LARGE_SIZE = 24.0f / DEFAULT_WINDOW_SCALE;
constexpr float LARGE_BOLD_SIZE = 18.67f / DEFAULT_WINDOW_SCALE;

float Channel(float _c) { return _c <= 0.04045f ? _c / 12.92f : std::pow((_c + 0.055f) / 1.055f, 2.4f); }

float Luminance(const Engine::Color& _c)
{
    return 0.2126f * Channel(_c.r) + 0.7152f * Channel(_c.g) + 0.0722f * Channel(_c.b);
}

float Contrast(const Engine::Color& _a, const Engine::Color& _b)
{
    const float la = Luminance(_a);
    const float lb = Luminance(_b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Engine::Color Over(const Engine::Color& _top, const Engine::Color& _under)
{
    const float a = _top.a;
    return {_top.r * a + _under.r * (1.0f - a), _top.g * a + _under.g * (1.0f - a), _top.b * a + _under.b * (1.0f - a),
            1.0f};
}

bool SameInk(const Engine::Color& _a, const Engine::Color& _b)
{
    constexpr float CLOSE = 0.5f / 255.0f;
    return std::abs(_a.r - _b.r) < CLOSE && std::abs(_a.g - _b.g) < CLOSE && std::abs(_a.b - _b.b) < CLOSE;
}

// The inks a text may be drawn in: the theme's colours and the dark ink of accent fills.
std::vector<Engine::Color> ThemeInks(bool _isDark)
{
    const auto meta = Numora::Colors::ColorsMeta::Load();
    const auto* theme = meta[_isDark ? Numora::Colors::ColorThemeType::DARK : Numora::Colors::ColorThemeType::LIGHT];
    std::vector<Engine::Color> inks{Numora::UIElements::Widgets::AccentInk()};
    if (theme != nullptr) {
        for (const auto& data : theme->ColorsData()) {
            inks.push_back(data.Color());
        }
    }
    return inks;
}

bool Contains(const Engine::Rect& _rect, Engine::Vector2 _point)
{
    return _point.x >= _rect.x && _point.x <= _rect.XMax() && _point.y >= _rect.y && _point.y <= _rect.YMax();
}

struct Drawn {
    Engine::DrawItem item;
    const Engine::Graphic* graphic;
};

// The frame's draw items, each with the graphic that drew it.
std::vector<Drawn> DrawFrame(Engine::Runtime& _runtime)
{
    std::vector<Drawn> drawn;
    for (const Engine::UiEntry& entry : Engine::CollectUi(_runtime.Scenes(), _runtime.GetApplication().ScreenSize())) {
        std::vector<Engine::DrawItem> items;
        entry.graphic->AppendDrawItems(entry.screenRect, entry.canvasScale, entry.worldScale, entry.alpha, items);
        for (auto& item : items) {
            drawn.push_back({std::move(item), entry.graphic});
        }
    }
    return drawn;
}

// What the items before _index leave at _point: the page as the player sees it there.
Engine::Color Backdrop(const std::vector<Drawn>& _frame, std::size_t _index, Engine::Vector2 _point)
{
    Engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < _index; ++i) {
        const auto& item = _frame[i].item;
        if (item.shape != Engine::DrawShape::Text && item.shape != Engine::DrawShape::Picture &&
            Contains(item.rect, _point)) {
            color = Over(item.color, color);
        }
    }
    return color;
}

class ContrastTest : public ::testing::TestWithParam<const char*>, protected Numora::Testing::InProcessGame {
protected:
    ContrastTest()
    {
        AppOptions options;
        options.seed = 5;
        options.lang = "en";
        Start(std::string("contrast-") + GetParam(), options);
        Request({{"cmd", "advance"}, {"seconds", 3}});
        if (IsDark() != (std::string(GetParam()) == "dark")) {
            Tap("MainMenuUIC.OnColorPressed");
        }
        // The pointer leaves the Theme button, which would show its highlighted state.
        host->Runtime().GetInput().SetMousePosition({-10.0f, -10.0f});
        Request({{"cmd", "advance"}, {"seconds", 1}});
    }
    void Tap(const std::string& _handler)
    {
        Request({{"cmd", "tap"}, {"handler", _handler}});
        host->Runtime().GetInput().SetMousePosition({-10.0f, -10.0f});
        Request({{"cmd", "advance"}, {"seconds", 1}});
    }
    Numora::UIControllers::Classroom::ClassroomUIC& ClassroomScreen()
    {
        return host->Runtime().Scenes().ActiveScene().Find("Canvas/GameController/SafeZone/mainMenuUIC/classroomScreen")
            ->RequireComponent<Numora::UIControllers::Classroom::ClassroomUIC>();
    }
    Numora::UIControllers::Classroom::AssignmentLineUIE& AssignmentLine()
    {
        return host->Runtime().Scenes().ActiveScene().Find("Canvas/GameController/SafeZone/mainMenuUIC")
            ->RequireComponent<Numora::UIControllers::Classroom::AssignmentLineUIE>();
    }
    void TapPath(const std::string& _path)
    {
        Request({{"cmd", "tap"}, {"path", _path}});
        host->Runtime().GetInput().SetMousePosition({-10.0f, -10.0f});
        Request({{"cmd", "advance"}, {"seconds", 1}});
    }
    json Node(const std::string& _suffix)
    {
        const json tree = Request({{"cmd", "tree"}});
        for (const auto& node : tree.at("nodes")) {
            const std::string path = node.at("path");
            if (node.at("active").get<bool>() && path.size() >= _suffix.size() &&
                path.compare(path.size() - _suffix.size(), _suffix.size(), _suffix) == 0) {
                return node;
            }
        }
        ADD_FAILURE() << "no active node ending with " << _suffix;
        return json::object();
    }
    bool IsDark()
    {
        const json node = Node("GameController/Background");
        return node.contains("color") && node.at("color").at(0).get<float>() < 0.5f;
    }
    int RightAnswerIndex(const std::string& _area);

    // Measures the frame on screen; _screen names it in failures.
    void CheckFrame(const std::string& _screen);

    int textsChecked = 0;
    int controlsChecked = 0;
};

int ContrastTest::RightAnswerIndex(const std::string& _area)
{
    const std::string task = Node(_area + "/taskPanel/TaskCard/taskText").at("text");
    const int value = Numora::App::Testing::TaskValue(task);
    for (int i = 0; i < 4; ++i) {
        if (Node(_area + "/taskPanel/buttons/" + std::to_string(i) + "/btnText").at("text") == std::to_string(value)) {
            return i;
        }
    }
    ADD_FAILURE() << "no answer button shows " << value << " for " << task;
    return 0;
}

void ContrastTest::CheckFrame(const std::string& _screen)
{
    SCOPED_TRACE(std::string(GetParam()) + " theme, " + _screen);
    const std::vector<Drawn> frame = DrawFrame(host->Runtime());
    const Engine::Vector2 screen = host->Runtime().GetApplication().ScreenSize();
    const float canvasToScreen = screen.x / 1080.0f;
    const std::vector<Engine::Color> inks = ThemeInks(std::string(GetParam()) == "dark");
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const Engine::DrawItem& item = frame[i].item;
        const std::string path = frame[i].graphic->Object().Path();
        if (item.shape == Engine::DrawShape::Text) {
            // Fading texts (a carousel or a popup on its way) are measured at rest elsewhere.
            if (item.color.a < 0.99f * frame[i].graphic->DrawnColor().a || item.text.empty()) {
                continue;
            }
            const Engine::Color under = Backdrop(frame, i, item.rect.Center());
            const float ratio = Contrast(Over(item.color, under), under);
            const float smallest = (item.minFontSize > 0.0f ? item.minFontSize : item.fontSize) / canvasToScreen;
            const bool large = smallest >= (item.bold ? LARGE_BOLD_SIZE : LARGE_SIZE);
            EXPECT_GE(ratio, large ? LARGE_TEXT_RATIO : TEXT_RATIO) << path << " \"" << item.text << "\"";
            EXPECT_GE(smallest, Numora::UIElements::Widgets::MIN_TEXT_SIZE) << path << " \"" << item.text << "\"";
            const Engine::Color ink = frame[i].graphic->GetColor();
            EXPECT_TRUE(std::any_of(inks.begin(), inks.end(), [&](const Engine::Color& _c) { return SameInk(_c, ink); }))
                << path << " \"" << item.text << "\" is drawn in a colour of no theme role";
            ++textsChecked;
            continue;
        }
        const auto* selectable = frame[i].graphic->Object().GetComponent<Engine::Selectable>();
        const bool isDot = path.find("levelInfoUIE/tasksImages/") != std::string::npos;
        const bool isControl = selectable != nullptr && selectable->IsEffectivelyInteractable() &&
                               item.rect.width < screen.x && frame[i].graphic->DrawnColor().a >= 0.99f;
        // A control's or dot's outer edge: its outline when it has one (drawn first), else its fill.
        const bool isOuterEdge = i == 0 || frame[i - 1].graphic != frame[i].graphic;
        if ((isControl || isDot) && isOuterEdge && item.color.a > 0.0f) {
            const Engine::Vector2 inside{item.rect.x + 1.0f, item.rect.Center().y};
            const Engine::Color under = Backdrop(frame, i, inside);
            EXPECT_GE(Contrast(Over(item.color, under), under), CONTROL_RATIO) << path;
            ++controlsChecked;
        }
    }
}

TEST_P(ContrastTest, EveryTextButtonAndDotReadsOnWhatItIsDrawnOn)
{
    CheckFrame("menu");

    Tap("MainMenuUIC.OnInfoPressed");
    CheckFrame("information popup");
    Tap("InfoPopup.OnClosePressed");

    host->Services().Games().SignIn({});
    Request({{"cmd", "advance"}, {"seconds", 0.5}});
    Tap("MainMenuUIC.OnLeaderboardsPressed");
    CheckFrame("records screen");
    Tap("RecordsUIC.OnSharedPressed");
    ASSERT_TRUE(Groundwork::Services::LeaderboardOverlay::IsShowing(host->Runtime()));
    CheckFrame("records panel");
    for (int i = 0; i < 2; ++i) {
        Request({{"cmd", "key"}, {"key", "back"}});
        Request({{"cmd", "advance"}, {"seconds", 1}});
    }

    // The class screen's steps (the later ones as the server's answers open them) and the
    // menu's assignment card.
    Tap("MainMenuUIC.OnLeaderboardsPressed");
    Tap("ClassroomUIC.Show");
    Request({{"cmd", "text"}, {"text", "ABCDEFGH"}});
    Tap("ClassroomUIC.OnOkPressed");
    CheckFrame("class screen, join code and a sentence");
    ClassroomScreen().ShowClass({.code = "ABCDEFGH", .name = "4B", .pupils = {{"7", "Ada", false}, {"8", "Boris", true}},
                                 .showNames = true, .typedNames = true});
    Request({{"cmd", "advance"}, {"seconds", 1}});
    CheckFrame("class screen, the class list");
    Tap("ClassroomUIC.OnNamePressed_0");
    CheckFrame("class screen, PIN keys");
    ClassroomScreen().ShowJoined("4B", "Ada");
    Tap("ClassroomUIC.OnLeavePressed");
    CheckFrame("class screen, leave?");
    for (int i = 0; i < 3; ++i) {
        Request({{"cmd", "key"}, {"key", "back"}});
        Request({{"cmd", "advance"}, {"seconds", 1}});
    }
    AssignmentLine().Show(Engine::ClassroomClient::Assignment{.id = 17, .set = "m3", .due = "2027-01-15",
                                                             .goalKind = "answers", .goal = 20},
                          5);
    Request({{"cmd", "advance"}, {"seconds", 1}});
    CheckFrame("menu with an assignment");
    AssignmentLine().Show(std::nullopt, 0);

    const std::string quiz = "Canvas/GameController/SafeZone/quizUIC";
    Tap("MainMenuUIC.OnQuizPressed");
    CheckFrame("quiz, first task asleep");
    TapPath(quiz + "/taskPanel/buttons/" + std::to_string(RightAnswerIndex(quiz)));
    // The second task counts down; near its end the timer turns red.
    const float left = std::stof(Node(quiz + "/taskPanel/taskTimer/timerText").at("text").get<std::string>());
    Request({{"cmd", "advance"}, {"seconds", left - 1.5}});
    CheckFrame("quiz, timer in red, level dots done and waiting");
    {
        SCOPED_TRACE("done and waiting level dots");
        const std::vector<Drawn> frame = DrawFrame(host->Runtime());
        Engine::Color done{};
        Engine::Color waiting{};
        float activeWidth = 0.0f;
        Engine::Color active{};
        float waitingWidth = 0.0f;
        for (const auto& drawn : frame) {
            const std::string path = drawn.graphic->Object().Path();
            // The fill is the dot's last item (its outline comes first).
            if (path.ends_with("tasksImages/0")) {
                done = drawn.item.color;
            } else if (path.ends_with("tasksImages/1")) {
                activeWidth = drawn.item.rect.width;
                active = drawn.item.color;
            } else if (path.ends_with("tasksImages/3")) {
                waiting = drawn.item.color;
                waitingWidth = drawn.item.rect.width;
            }
        }
        EXPECT_GE(Contrast(done, waiting), CONTROL_RATIO);
        EXPECT_GT(activeWidth, waitingWidth * 1.2f) << "the current task's dot is told by its size, not its fill alone";
        const json pageColor = Node("GameController/Background").at("color");
        const Engine::Color page{pageColor[0].get<float>(), pageColor[1].get<float>(), pageColor[2].get<float>(), 1.0f};
        EXPECT_GE(Contrast(active, page), CONTROL_RATIO) << "the current dot's fill on the page";
    }
    TapPath(quiz + "/taskPanel/buttons/" + std::to_string((RightAnswerIndex(quiz) + 1) % 4));
    CheckFrame("quiz, a wrong pick shows red, green and OK");
    Tap("NextUIE.OnBtnPressed");
    CheckFrame("quiz result popup");
    Tap("ResultPopup.OnRevivePressed");
    // The revived game's next timed task runs out: "Time's up" on the timer's pill.
    TapPath(quiz + "/taskPanel/buttons/" + std::to_string(RightAnswerIndex(quiz)));
    Request({{"cmd", "advance"}, {"seconds", 30}});
    ASSERT_TRUE(Node(quiz + "/taskPanel/taskTimer/timeUpText").at("active").get<bool>());
    CheckFrame("quiz, time's up");
    Tap("NextUIE.OnBtnPressed");
    Tap("ResultPopup.OnEndPressed");

    Tap("MainMenuUIC.OnPracticePressed");
    Tap("SettingsUIE.OnSettingsPressed");
    CheckFrame("practice with its settings");
    Request({{"cmd", "key"}, {"key", "back"}});
    Request({{"cmd", "advance"}, {"seconds", 1}});

    Tap("MainMenuUIC.OnMarathonPressed");
    CheckFrame("marathon");
    Request({{"cmd", "key"}, {"key", "back"}});
    Request({{"cmd", "advance"}, {"seconds", 1}});

    const std::string training = "Canvas/GameController/SafeZone/trainingUIC";
    Tap("MainMenuUIC.OnTrainingPressed");
    CheckFrame("training");
    for (int i = 0; i < 20; ++i) {
        TapPath(training + "/taskPanel/buttons/" + std::to_string(RightAnswerIndex(training)));
    }
    CheckFrame("training end card");
    // The set picker over it, with a table and a range chosen and a set saved.
    Tap("TrainingEndPopup.OnSetsPressed");
    CheckFrame("training set picker");
    TapPath(training + "/setPicker/Dialog/TableBtn_7");
    TapPath(training + "/setPicker/Dialog/AddBtn");
    CheckFrame("training set picker, a set made");
    Tap("TrainingSetPicker.OnCancelPressed");
    Tap("TrainingEndPopup.OnEndPressed");

    // The answers above fill the progress screen's tables and charts, page by page.
    Tap("MainMenuUIC.OnProgressPressed");
    ASSERT_TRUE(Node("Canvas/GameController/SafeZone/mainMenuUIC/progressScreen/Content").at("active").get<bool>());
    CheckFrame("progress, page 1");
    Tap("ProgressUIC.OnNextPagePressed");
    CheckFrame("progress, page 2");
    Tap("ProgressUIC.OnNextPagePressed");
    CheckFrame("progress, page 3");
    // The session's facts shade the map of the first stage.
    Tap("ProgressUIC.OnFactMapPressed");
    CheckFrame("fact map of the stage");

    // The walk reached the screens it meant to measure.
    EXPECT_GT(textsChecked, 60);
    EXPECT_GT(controlsChecked, 30);
}

TEST_P(ContrastTest, TheKeypadAndATypedMissRead)
{
    Tap("MainMenuUIC.OnInfoPressed");
    Tap("InfoPopup.OnAnswerInputPressed");
    CheckFrame("information popup, answering by typing");
    Tap("InfoPopup.OnClosePressed");

    const std::string marathon = "Canvas/GameController/SafeZone/marathonUIC";
    Tap("MainMenuUIC.OnMarathonPressed");
    CheckFrame("marathon, the keypad");
    const int right = Numora::App::Testing::TaskValue(Node(marathon + "/taskPanel/TaskCard/taskText").at("text"));
    Request({{"cmd", "text"}, {"text", std::to_string(right + 1)}});
    Request({{"cmd", "key"}, {"key", "enter"}});
    Request({{"cmd", "advance"}, {"seconds", 1}});
    ASSERT_TRUE(Node(marathon + "/taskPanel/typedAnswer/field/rightText").at("active").get<bool>());
    CheckFrame("marathon, a typed miss shows both answers and OK");
    EXPECT_GT(textsChecked, 20);
    EXPECT_GT(controlsChecked, 14);
}

INSTANTIATE_TEST_SUITE_P(BothThemes, ContrastTest, ::testing::Values("dark", "light"));

} // namespace
