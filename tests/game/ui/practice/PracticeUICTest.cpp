// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/practice/PracticeUIC.h"

#include "ModesTestKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/StatsData.h"
#include "game/ui/ModeAreas.h"
#include "game/ui/practice/SettingsUIE.h"
#include "game/ui/taskpanel/AnswerBtn.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"

#include <gtest/gtest.h>

#include <string>

namespace Numora::UIControllers::Practice {
namespace {

using UIElements::TaskPanel::AnswerBtn;

class PracticeUICTest : public Testing::ModesTestKit {
protected:
    PracticeUICTest()
    {
        // Built switched off, as a scene is built before it goes live: the builders wire
        // each component after adding it.
        Engine::SceneObject& canvas = runtime.Scenes().ActiveScene().CreateRoot("Canvas", false);
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        PracticeArea area = PracticeAreaBuilder::Build(canvas);
        practice = &area.controller;
        areaObject = &area.object;
        panel = areaObject->Find("taskPanel")->GetComponent<UIElements::TaskPanel::TaskPanelUIE>();
        settings = areaObject->Find("settingsUIE")->GetComponent<SettingsUIE>();
        listening = practice->GetBackEvent().AddListener([this] { ++backEvents; });
        canvas.SetActive(true);
        RunFrames(1);
        StartGame();
    }

    void StartGame()
    {
        practice->PrepareGame();
        practice->StartGame();
        RunFrames(1);
        MarkEvents();
    }

    void Answer(bool _isRight)
    {
        const int value = panel->Task().Expression().Value();
        for (int i = 0; i < 4; ++i) {
            auto* button = areaObject->Find("taskPanel/buttons/" + std::to_string(i))->GetComponent<AnswerBtn>();
            if ((button->Answer().Value() == value) == _isRight) {
                panel->OnAnswerBtnSelect(*button);
                RunFrames(1);
                if (!_isRight) {
                    RunFrames(20);
                    panel->OnNextEvent();
                }
                return;
            }
        }
        throw std::logic_error("no such answer on the panel");
    }

    Data::StatsData& Practice() const { return *gameInfo->GetStatsData(Data::StatsType::PRACTICE); }
    Data::StatsData& Anti() const { return *gameInfo->GetStatsData(Data::StatsType::PRACTICE_ANTIRECORD); }
    std::string Shown() const
    {
        return areaObject->Find("scoresUIE/scoresText")->GetComponent<Engine::Text>()->Content();
    }

    PracticeUIC* practice = nullptr;
    SettingsUIE* settings = nullptr;
    Engine::SceneObject* areaObject = nullptr;
    UIElements::TaskPanel::TaskPanelUIE* panel = nullptr;
    int backEvents = 0;
    Engine::Subscription listening;
};

TEST_F(PracticeUICTest, TheSignedTotalLivesInOneRecordAtATime)
{
    struct Case {
        int tierPresses; // from EASY, before the answer
        bool right;
        int practice;
        int anti;
    };
    const Case cases[] = {
        {0, false, 0, -10}, // from 0 straight into the anti-record
        {0, true, 0, 0},    // back to 0: the Practice record holds it again
        {0, true, 10, 0},
        {2, false, 0, -20}, // 10 - 30
        {0, true, 10, 0},   // -20 + 30
        {1, true, 20, 0},   // HIGH to EASY again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.practice) + " / " + std::to_string(c.anti));
        for (int i = 0; i < c.tierPresses; ++i) {
            settings->OnTierPressed();
        }
        Answer(c.right);
        EXPECT_EQ(Practice().Scores(), c.practice);
        EXPECT_EQ(Anti().Scores(), c.anti);
        EXPECT_EQ(Shown(), std::to_string(c.practice != 0 ? c.practice : c.anti));
        EXPECT_EQ(Practice().ReportScores(), c.practice) << "every change is pending for the leaderboard";
    }
}

TEST_F(PracticeUICTest, EndingCommitsBothBestsByMagnitudeAndReportsTheTotal)
{
    struct Case {
        int storedAntiBest;
        int wrongAnswers;
        int antiBestAfter;
    };
    for (const Case& c : {Case{-30, 5, -50}, Case{-30, 2, -30}, Case{-30, 3, -30}}) {
        SCOPED_TRACE(c.wrongAnswers);
        Anti().SetBestScores(c.storedAntiBest);
        Practice().SetBestScores(40);
        StartGame();
        for (int i = 0; i < c.wrongAnswers; ++i) {
            Answer(false);
        }
        MarkEvents();
        practice->BackEvent(false);
        EXPECT_EQ(Anti().BestScores(), c.antiBestAfter);
        EXPECT_EQ(Practice().BestScores(), 40);
        EXPECT_EQ(EventNames(), (std::vector<std::string>{"PRCTC_B_Back", "PRCTC_EV_BackResult"}));
        EXPECT_EQ(std::get<std::int32_t>(LastEvent().params.at(0).second), -10 * c.wrongAnswers);
    }
    EXPECT_EQ(backEvents, 3);
}

TEST_F(PracticeUICTest, ANewGameStartsAtZeroWithTheStoredSettingsAndNoTimer)
{
    settings->OnOperationPressed();
    settings->OnExprCountPressed();
    Answer(true);
    practice->BackEvent(true);
    StartGame();
    EXPECT_EQ(Practice().Scores(), 0);
    EXPECT_EQ(Anti().Scores(), 0);
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(gameInfo->PracticeConfig(), (Data::LevelConfig{Data::Operation::SUBTRACTION, Data::ExpressionTier::EASY, 2}));
    EXPECT_EQ(panel->Task().Expression().Operation(), Data::Operation::SUBTRACTION);
    EXPECT_FALSE(areaObject->Find("taskPanel/taskTimer")->IsActiveSelf());
}

} // namespace
} // namespace Numora::UIControllers::Practice
