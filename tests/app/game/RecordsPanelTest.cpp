// SPDX-License-Identifier: GPL-3.0-or-later
// The Records panel (the game services' leaderboard overlay) opened from the menu through
// the driver: it counts the scores sent in each language's plural forms, shows a board
// without scores as the menu does ("----"), takes the theme's colours and stays clear of
// the title and its subtitle.
#include "app/GameHost.h"
#include "app/drive/DriveSession.h"
#include "tests/app/game/InProcessGame.h"
#include "framework/services/LeaderboardOverlay.h"
#include "game/colors/ColorsMeta.h"
#include "game/data/StatsType.h"
#include "game/managers/PlayGamesManager.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Numora::Data::StatsType;

struct RecordsCase {
    const char* lang;
    const char* theme;
    std::vector<const char*> entries; // Quiz, Practice, anti-record, Marathon
};

void PrintTo(const RecordsCase& _case, std::ostream* _out) { *_out << _case.lang << "/" << _case.theme; }

class RecordsPanelTest : public ::testing::TestWithParam<RecordsCase>, protected Numora::Testing::InProcessGame {
protected:
    RecordsPanelTest()
    {
        Numora::App::AppOptions options;
        options.seed = 4;
        options.lang = GetParam().lang;
        Start(std::string("records-") + GetParam().lang + GetParam().theme, options);
        Request({{"cmd", "advance"}, {"seconds", 3}});
    }
    json Node(const json& _tree, const std::string& _path)
    {
        for (const auto& node : _tree.at("nodes")) {
            if (node.at("path") == _path) {
                return node;
            }
        }
        ADD_FAILURE() << "no node " << _path;
        return json::object();
    }
    // Sends _count scores of _value to the board of _type, as the game's services would.
    void Report(StatsType _type, int _count, int _value)
    {
        auto& games = host->Services().Games();
        for (int i = 0; i < _count; ++i) {
            games.ReportScore(Numora::Managers::PlayGamesManager::Boards().at(_type), _value + i, {});
        }
        Request({{"cmd", "advance"}, {"seconds", 0.5}});
    }

};

TEST_P(RecordsPanelTest, CountsInPluralFormsShowsNoScoreAsTheMenuAndFollowsTheTheme)
{
    const RecordsCase& c = GetParam();
    json tree = Request({{"cmd", "tree"}});
    const bool dark = Node(tree, "Canvas/GameController/Background").at("color").at(0).get<float>() < 0.5f;
    if (dark != (std::string(c.theme) == "dark")) {
        Request({{"cmd", "tap"}, {"handler", "MainMenuUIC.OnColorPressed"}});
        Request({{"cmd", "advance"}, {"seconds", 0.5}});
    }
    auto& games = host->Services().Games();
    games.SignIn({});
    Request({{"cmd", "advance"}, {"seconds", 0.5}});
    ASSERT_TRUE(games.IsSignedIn());
    Report(StatsType::QUIZ, 1, 120);
    Report(StatsType::PRACTICE, 2, 40);
    Report(StatsType::MARATHON, 5, 300);

    Request({{"cmd", "tap"}, {"handler", "MainMenuUIC.OnLeaderboardsPressed"}});
    Request({{"cmd", "advance"}, {"seconds", 0.5}});
    Request({{"cmd", "tap"}, {"handler", "RecordsUIC.OnSharedPressed"}});
    Request({{"cmd", "advance"}, {"seconds", 0.5}});
    ASSERT_TRUE(Groundwork::Services::LeaderboardOverlay::IsShowing(host->Runtime()));
    tree = Request({{"cmd", "tree"}});
    const std::string card = std::string(Groundwork::Services::LeaderboardOverlay::OBJECT_NAME) + "/Card";
    for (int board = 0; board < 4; ++board) {
        SCOPED_TRACE(board);
        const std::string row = card + "/Board" + std::to_string(board + 1);
        EXPECT_EQ(Node(tree, row + "/Entries").at("text"), c.entries[static_cast<std::size_t>(board)]);
    }
    EXPECT_EQ(Node(tree, card + "/Board1/Best").at("text"), "120");
    EXPECT_EQ(Node(tree, card + "/Board3/Best").at("text"), "----");

    // The panel's card, rows and button in the theme's colours.
    const auto meta = Numora::Colors::ColorsMeta::Load();
    const auto& theme = *meta[std::string(c.theme) == "dark" ? Numora::Colors::ColorThemeType::DARK
                                                             : Numora::Colors::ColorThemeType::LIGHT];
    auto color = [](const json& _node) {
        const auto& v = _node.at("color");
        return Engine::Color{v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>(), v.at(3).get<float>()};
    };
    auto near = [](const Engine::Color& _a, const Engine::Color& _b) {
        return std::abs(_a.r - _b.r) < 1e-3f && std::abs(_a.g - _b.g) < 1e-3f && std::abs(_a.b - _b.b) < 1e-3f;
    };
    using Numora::Colors::ColoredType;
    EXPECT_TRUE(near(color(Node(tree, card)), theme.ColorOf(ColoredType::BACKGROUND)));
    EXPECT_TRUE(near(color(Node(tree, card + "/Board1")), theme.ColorOf(ColoredType::BUTTON)));
    EXPECT_TRUE(near(color(Node(tree, card + "/Title")), theme.ColorOf(ColoredType::TEXT)));
    EXPECT_TRUE(near(color(Node(tree, card + "/CloseBtn")), theme.ColorOf(ColoredType::TASK_INDICATOR)));

    // Below the subtitle: the card's top edge under the tagline's bottom edge.
    const json tagline = Node(tree, "Canvas/GameController/SafeZone/mainMenuUIC/Tagline");
    const json panel = Node(tree, card);
    const float cardTop = panel.at("rect").at(1).get<float>() + panel.at("rect").at(3).get<float>();
    EXPECT_LT(cardTop, tagline.at("rect").at(1).get<float>());
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndThemes, RecordsPanelTest,
    ::testing::Values(
        RecordsCase{"en", "dark", {"1 score sent", "2 scores sent", "0 scores sent", "5 scores sent"}},
        RecordsCase{"ru", "light",
                    {"1 результат отправлен", "2 результата отправлено", "0 результатов отправлено",
                     "5 результатов отправлено"}}));

} // namespace
