// SPDX-License-Identifier: GPL-3.0-or-later
// Taps while the screen moves between the menu and a mode, played through the driver: for
// each move and each kind of tap, at every frame of the move and a little past it, the
// screen ends up with exactly one area in front, and what the analytics report after the
// move began is the move's arrival and, once the screen is at rest, what the tap did.
//
// Each move plays about a hundred moves, one per kind of tap and frame; that is the point
// of the test, and why each move is a test of its own (they run side by side).
#include "../kit/DriveClient.h"
#include "../kit/TaskText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using nlohmann::json;
using Numora::App::Testing::DriveClient;
using Numora::App::Testing::HasNode;
using Numora::App::Testing::MakeTempDir;
using Numora::App::Testing::NodeAt;
using Numora::App::Testing::RightAnswerButton;

namespace {

const std::string AREAS = "Canvas/GameController/SafeZone/";
const std::string MENU = AREAS + "mainMenuUIC";
const std::string QUIZ = AREAS + "quizUIC";
const std::string PRACTICE = AREAS + "practiceUIC";
const std::string MARATHON = AREAS + "marathonUIC";
// The move takes 0.3 s, 18 frames; the last offsets tap a screen at rest.
constexpr int LAST_OFFSET = 20;
// Long enough for a move (0.3 s) or a popup (0.2 s) to end.
constexpr double SETTLE = 0.4;

struct Move {
    const char* name;
    // The mode played: before a back move it is started and left at rest; a menu move
    // goes to it.
    std::string modeArea;
    const char* modeButton;
    bool isBack;
    // The last event of the leaving side, then the arrival's first one.
    const char* endEvent;
    const char* arrivalEvent;
};

void PrintTo(const Move& _move, std::ostream* _out) { *_out << _move.name; }

enum class TapKind { MODE_BUTTON, ANSWER, ANSWER_KEY, INFO, RECORDS };

struct Tap {
    TapKind kind;
    const char* name;
};

const Tap TAPS[] = {
    {TapKind::MODE_BUTTON, "a mode button"},
    {TapKind::ANSWER, "an answer"},
    // The keys 1 to 4 press what a tap there would reach.
    {TapKind::ANSWER_KEY, "the key of an answer"},
    {TapKind::INFO, "info"},
    {TapKind::RECORDS, "records"},
};

// The areas showing, the About popup and the leaderboards, asked by name: the whole tree
// at every step of this long test costs minutes in a sanitizer build.
json Shown(DriveClient& _game)
{
    return _game.FindNamed({"mainMenuUIC", "quizUIC", "practiceUIC", "marathonUIC", "infoPopup", "LeaderboardOverlay"});
}

std::vector<std::string> ActiveAreas(const json& _shown)
{
    std::vector<std::string> active;
    for (const std::string& area : {MENU, QUIZ, PRACTICE, MARATHON}) {
        if (HasNode(_shown, area)) {
            active.push_back(area);
        }
    }
    return active;
}

class InputDuringMovesTest : public ::testing::TestWithParam<Move> {
protected:
    InputDuringMovesTest() : dataDir(MakeTempDir("numora-moves"))
    {
        game = std::make_unique<DriveClient>(std::vector<std::string>{"--data-dir", dataDir.string(), "--seed", "5"});
        game->Advance(SETTLE);
    }
    ~InputDuringMovesTest() override
    {
        game.reset();
        std::filesystem::remove_all(dataDir);
    }

    std::vector<std::string> EventNames()
    {
        std::vector<std::string> names;
        for (const auto& event : game->Events()) {
            names.push_back(event.at("name"));
        }
        return names;
    }

    // Back to the menu at rest from what _shown shows: an overlay or a popup over the menu,
    // or a mode the tap started. The next round's move checks that it got there.
    void ToMenu(const json& _shown)
    {
        if (HasNode(_shown, "LeaderboardOverlay") || HasNode(_shown, MENU + "/infoPopup")) {
            game->Back();
            game->Advance(SETTLE);
        }
        const std::vector<std::string> active = ActiveAreas(_shown);
        if (active == std::vector<std::string>{MENU}) {
            return;
        }
        game->Back();
        game->Advance(SETTLE);
        if (active == std::vector<std::string>{QUIZ}) {
            game->TapHandler("ResultPopup.OnEndPressed");
            game->Advance(SETTLE);
        }
    }

    std::string TapTarget(TapKind _kind, const Move& _move, const std::string& _answer) const
    {
        switch (_kind) {
        case TapKind::MODE_BUTTON:
            // Another mode than the one the move is about.
            return MENU + (_move.modeArea == QUIZ ? "/PracticeBtn" : "/QuizBtn");
        case TapKind::ANSWER:
        case TapKind::ANSWER_KEY: return _answer;
        case TapKind::INFO: return MENU + "/InfoBtn";
        case TapKind::RECORDS: return MENU + "/LeaderboardsBtn";
        }
        return {};
    }

    std::filesystem::path dataDir;
    std::unique_ptr<DriveClient> game;
};

TEST_P(InputDuringMovesTest, ATapDuringTheMoveDoesNothingAndTheScreenArrivesWhole)
{
    const Move& move = GetParam();
    // Starts the move and returns the button of the right answer, read when _isAnswer.
    const auto startMove = [&](bool _isAnswer) {
        std::string answer;
        game->TapPath(MENU + "/" + move.modeButton);
        if (move.isBack) {
            game->Advance(SETTLE);
        }
        if (_isAnswer) {
            answer = Numora::App::Testing::AskRightAnswerButton(*game, move.modeArea);
        }
        if (move.isBack) {
            game->Back();
        }
        return answer;
    };
    // The analytics since the move began: what follows its last end event.
    const auto sinceEnd = [&] {
        const std::vector<std::string> events = EventNames();
        const auto end = std::find(events.rbegin(), events.rend(), move.endEvent);
        EXPECT_NE(end, events.rend()) << "the move did not begin with " << move.endEvent;
        return std::vector<std::string>(end.base(), events.end());
    };

    // How many frames after the request that starts it the move arrives, untouched.
    startMove(false);
    int arrival = 0;
    while (sinceEnd().empty() && arrival < LAST_OFFSET) {
        game->Frames(1);
        ++arrival;
    }
    ASSERT_EQ(sinceEnd(), std::vector<std::string>{move.arrivalEvent});
    ASSERT_LT(arrival, LAST_OFFSET) << "the last offsets must tap a screen at rest";
    game->Advance(1.0);
    ToMenu(Shown(*game));

    for (const Tap& tap : TAPS) {
        for (int offset = 0; offset <= LAST_OFFSET; ++offset) {
            SCOPED_TRACE(std::string(tap.name) + " " + std::to_string(offset) + " frames into the move");
            const std::string answer = startMove(tap.kind == TapKind::ANSWER || tap.kind == TapKind::ANSWER_KEY);
            game->Frames(offset);
            if (tap.kind == TapKind::ANSWER_KEY) {
                // Button i of the panel is key i + 1.
                const int index = answer.back() - '0';
                game->Ok({{"cmd", "key"}, {"key", std::to_string(index + 1)}});
            } else {
                // A target that has gone with its area cannot be tapped: nothing to check then.
                game->Request({{"cmd", "tap"}, {"path", TapTarget(tap.kind, move, answer)}});
            }
            // One second after the move began.
            game->Advance(1.0 - offset / 60.0);

            const std::vector<std::string> events = sinceEnd();
            const json shown = Shown(*game);
            const std::vector<std::string> areas = ActiveAreas(shown);
            EXPECT_EQ(areas.size(), 1u) << ::testing::PrintToString(areas);
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.front(), move.arrivalEvent);
            if (offset < arrival) {
                // Only the arrival: no mode chosen, no point scored, no popup opened.
                EXPECT_EQ(events, std::vector<std::string>{move.arrivalEvent});
                EXPECT_EQ(areas, std::vector<std::string>{move.isBack ? MENU : move.modeArea});
            }
            ToMenu(shown);
            if (HasFailure()) {
                return;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, InputDuringMovesTest,
    ::testing::Values(Move{"PracticeBack", PRACTICE, "PracticeBtn", true, "PRCTC_EV_BackResult", "MN_Show"},
                      Move{"MarathonBack", MARATHON, "MarathonBtn", true, "MRTHN_EV_Result", "MN_Show"},
                      Move{"MenuToQuiz", QUIZ, "QuizBtn", false, "MN_B_Quiz", "QZ_Show"},
                      Move{"MenuToPractice", PRACTICE, "PracticeBtn", false, "MN_B_Practice", "PRCTC_Show"},
                      Move{"MenuToMarathon", MARATHON, "MarathonBtn", false, "MN_B_Marathon", "MRTHN_Show"}),
    [](const ::testing::TestParamInfo<Move>& _info) { return std::string(_info.param.name); });

} // namespace
