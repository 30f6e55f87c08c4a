// SPDX-License-Identifier: GPL-3.0-or-later
// A wide window keeps the portrait column as a portrait window of its height shows it and
// uses the sides: the answers of the game on screen and the keys (or the keypad when
// typing) in a game, the Progress summary and the fact map in the menu. Played headless
// through the driver on a seeded game.
#include "app/GameHost.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/ui/UiCollector.h"
#include "tests/app/game/InProcessGame.h"
#include "../kit/DriveClient.h"
#include "../kit/TaskText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;
using Numora::App::Testing::NodeAt;

const std::string LEFT = "WideSides/left";
const std::string RIGHT = "WideSides/right";
const std::string STRIP = LEFT + "/game/answers/strip/answer_";

class WideWindowTest : public ::testing::Test, protected Numora::Testing::InProcessGame {
protected:
    WideWindowTest()
    {
        Numora::App::AppOptions options;
        options.seed = 11;
        options.lang = "en";
        Start("wide", options);
        Request({{"cmd", "advance"}, {"seconds", 3}});
    }
    void Screen(int _width, int _height)
    {
        Request({{"cmd", "screen"}, {"width", _width}, {"height", _height}});
        host->Runtime().GetInput().SetMousePosition({-10.0f, -10.0f});
        Request({{"cmd", "advance"}, {"seconds", 0.5}});
    }
    void Tap(const std::string& _handler) { Request({{"cmd", "tap"}, {"handler", _handler}}); }
    void TapPath(const std::string& _path) { Request({{"cmd", "tap"}, {"path", _path}}); }
    json Tree() { return Request({{"cmd", "tree"}}).at("nodes"); }
    static bool Active(const json& _tree, const std::string& _path) { return NodeAt(_tree, _path).at("active"); }
    // The strip's cells that show an answer, in order.
    static std::vector<std::string> StripTexts(const json& _tree)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < 32; ++i) {
            const json& cell = NodeAt(_tree, STRIP + std::to_string(i));
            if (cell.at("active")) {
                texts.push_back(cell.at("text"));
            }
        }
        return texts;
    }
    // The frame as the window would show it on a screen of that size.
    std::unique_ptr<Engine::OffscreenRenderer> Draw(int _width, int _height)
    {
        auto renderer = std::make_unique<Engine::OffscreenRenderer>(_width, _height, NUMORA_TEST_ASSETS_DIR);
        renderer->Render(Engine::BuildDrawList(host->Runtime().Scenes(),
                                               {static_cast<float>(_width), static_cast<float>(_height)}));
        return renderer;
    }
    // Pixels of the 608 x 1080 window that differ from the column of a wide screen as high,
    // both drawn from the same moment of the game laid out for the wide screen (the menu's
    // cards move all the time). Either screen lays the column out alike: the safe area is
    // the whole screen, which holds the whole column.
    int ColumnDifference(int _wideWidth)
    {
        const auto narrow = Draw(608, 1080);
        const auto wide = Draw(_wideWidth, 1080);
        const int left = (_wideWidth - 608) / 2;
        int differing = 0;
        for (int y = 0; y < 1080; ++y) {
            for (int x = 0; x < 608; ++x) {
                differing += narrow->PixelAt(x, y) != wide->PixelAt(left + x, y) ? 1 : 0;
            }
        }
        return differing;
    }
};

TEST_F(WideWindowTest, TheColumnIsThePortraitWindowOfTheSameHeight)
{
    // An odd width leaves half a pixel to place: the column takes whole pixels, as the
    // window's phone screen does.
    Screen(1921, 1080);
    EXPECT_EQ(ColumnDifference(1921), 0) << "the menu";
    Screen(1920, 1080);
    Tap("MainMenuUIC.OnQuizPressed");
    Request({{"cmd", "advance"}, {"seconds", 2}});
    EXPECT_EQ(ColumnDifference(1920), 0) << "a Quiz task";
    // And the sides are drawn: the strip's card is not the page.
    const auto wide = Draw(1920, 1080);
    EXPECT_NE(wide->PixelAt(330, 600), wide->PixelAt(20, 600));
}

TEST_F(WideWindowTest, TheSidesShowTheMenuThenTheGameAndTheStripGrowsWithTheAnswers)
{
    json tree = Tree();
    EXPECT_FALSE(Active(tree, LEFT));
    EXPECT_FALSE(Active(tree, RIGHT));
    Screen(1920, 1080);
    tree = Tree();
    EXPECT_EQ(NodeAt(tree, LEFT).at("area"), "left");
    EXPECT_EQ(NodeAt(tree, RIGHT).at("area"), "right");
    EXPECT_TRUE(Active(tree, LEFT + "/menu/progress"));
    EXPECT_TRUE(Active(tree, LEFT + "/menu/progress/emptyText")) << "a new player has no answers yet";
    EXPECT_TRUE(Active(tree, RIGHT + "/menu/facts/factMap/Grid"));
    EXPECT_FALSE(Active(tree, RIGHT + "/menu/facts/factMap/BackBtn"));
    EXPECT_FALSE(Active(tree, LEFT + "/game"));

    const std::string quiz = "Canvas/GameController/SafeZone/quizUIC";
    Tap("MainMenuUIC.OnQuizPressed");
    Request({{"cmd", "advance"}, {"seconds", 2}});
    tree = Tree();
    EXPECT_FALSE(Active(tree, LEFT + "/menu"));
    EXPECT_TRUE(StripTexts(tree).empty());
    EXPECT_TRUE(Active(tree, RIGHT + "/keys")) << "choosing: the legend of the keys";
    EXPECT_FALSE(Active(tree, RIGHT + "/keypad"));
    EXPECT_EQ(NodeAt(tree, LEFT + "/game/answers/bestText").at("text"), "Best to beat: 0");

    Request({{"cmd", "advance"}, {"seconds", 1.5}});
    TapPath(Numora::App::Testing::RightAnswerButton(tree, quiz));
    Request({{"cmd", "advance"}, {"seconds", 1}});
    tree = Tree();
    const int right = Numora::App::Testing::RightAnswerIndex(tree, quiz);
    TapPath(quiz + "/taskPanel/buttons/" + std::to_string((right + 1) % 4));
    Request({{"cmd", "advance"}, {"seconds", 1}});
    tree = Tree();
    const std::vector<std::string> strip = StripTexts(tree);
    ASSERT_EQ(strip.size(), 2u);
    EXPECT_TRUE(strip[0].starts_with("✓ ") && strip[0].ends_with(" s")) << strip[0];
    EXPECT_EQ(strip[1], "✗ 1.0 s") << "the next task ran for the second that passed";
    EXPECT_EQ(NodeAt(tree, LEFT + "/game/answers/scoreText").at("text"),
              "Score: " + NodeAt(tree, quiz + "/scoresUIE/scoresText").at("text").get<std::string>());
    EXPECT_EQ(NodeAt(tree, LEFT + "/game/answers/bestText").at("text"), "Best to beat: 0")
        << "the best as it stood when the game began";

    // Narrow again: the sides go, the column is as before.
    Screen(1080, 1920);
    tree = Tree();
    EXPECT_FALSE(Active(tree, LEFT));
    EXPECT_FALSE(Active(tree, RIGHT));
}

// The legend names the keys the actions have now: a key changed in the settings is the
// key it shows the next time it comes up.
TEST_F(WideWindowTest, TheKeyLegendNamesTheKeysAsTheyAreBound)
{
    Screen(1920, 1080);
    const std::string plates = RIGHT + "/keys/key_";
    const auto plate = [&](int _row) { return NodeAt(Tree(), plates + std::to_string(_row) + "/plate/Text").at("text").get<std::string>(); };
    Tap("MainMenuUIC.OnQuizPressed");
    Request({{"cmd", "advance"}, {"seconds", 2}});
    EXPECT_EQ(plate(0), "1–4");
    EXPECT_EQ(plate(1), "Enter");
    EXPECT_EQ(plate(4), "P");
    Request({{"cmd", "key"}, {"key", "back"}});
    Request({{"cmd", "advance"}, {"seconds", 2}});
    Tap("ResultPopup.OnEndPressed");
    Request({{"cmd", "advance"}, {"seconds", 2}});

    Request({{"cmd", "settings"}, {"set", {{"keys", {{"pause", "k"}, {"answer_2", "w"}}}}}});
    Tap("MainMenuUIC.OnQuizPressed");
    Request({{"cmd", "advance"}, {"seconds", 2}});
    EXPECT_EQ(plate(0), "1 W 3 4");
    EXPECT_EQ(plate(4), "K");
}

TEST_F(WideWindowTest, TheKeypadBesideTheColumnAnswersByPointerAndKeyboard)
{
    Tap("MainMenuUIC.OnInfoPressed");
    Request({{"cmd", "advance"}, {"seconds", 1}});
    Tap("InfoPopup.OnAnswerInputPressed");
    Tap("InfoPopup.OnClosePressed");
    Screen(1920, 1080);
    const std::string practice = "Canvas/GameController/SafeZone/practiceUIC";
    const std::string typed = practice + "/taskPanel/typedAnswer";
    Tap("MainMenuUIC.OnPracticePressed");
    Request({{"cmd", "advance"}, {"seconds", 2}});
    json tree = Tree();
    ASSERT_TRUE(Active(tree, RIGHT + "/keypad"));
    EXPECT_FALSE(Active(tree, RIGHT + "/keys"));
    EXPECT_TRUE(Active(tree, typed + "/field")) << "the column keeps the field";
    EXPECT_FALSE(Active(tree, typed + "/Key5")) << "its keys stand beside it";

    // The right answer, key by key on the side's keypad.
    auto typeOnPad = [&](const std::string& _answer) {
        for (std::size_t i = 0; i < _answer.size(); ++i) {
            const bool minus = _answer.compare(i, 3, "−") == 0 || _answer[i] == '-';
            TapPath(RIGHT + "/keypad/pad/" + (minus ? std::string("KeyMinus") : "Key" + _answer.substr(i, 1)));
            i += minus && _answer[i] != '-' ? 2u : 0u;
        }
    };
    const std::string rightButton = Numora::App::Testing::RightAnswerButton(tree, practice);
    const std::string answer = NodeAt(tree, rightButton + "/btnText").at("text");
    typeOnPad(answer);
    std::string shown = answer;
    if (shown.starts_with("-")) {
        shown.replace(0, 1, "−");
    }
    EXPECT_EQ(NodeAt(Tree(), typed + "/field/fieldText").at("text"), shown);
    TapPath(RIGHT + "/keypad/pad/KeyOk");
    Request({{"cmd", "advance"}, {"seconds", 1}});
    tree = Tree();
    std::vector<std::string> strip = StripTexts(tree);
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_TRUE(strip[0].starts_with("✓")) << strip[0];

    // The keyboard edits the field too, while the side's OK would take a tap.
    const std::string next = NodeAt(tree, Numora::App::Testing::RightAnswerButton(tree, practice) + "/btnText").at("text");
    Request({{"cmd", "text"}, {"text", next}});
    Request({{"cmd", "key"}, {"key", "enter"}});
    Request({{"cmd", "advance"}, {"seconds", 1}});
    strip = StripTexts(Tree());
    ASSERT_EQ(strip.size(), 2u);
    EXPECT_TRUE(strip[1].starts_with("✓")) << strip[1];

    // Narrow again, the keys are back in the column.
    Screen(1080, 1920);
    EXPECT_TRUE(Active(Tree(), typed + "/Key5"));
}

} // namespace
