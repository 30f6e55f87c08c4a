// SPDX-License-Identifier: GPL-3.0-or-later
// Practice built with fakes for its record, scorer and analytics, on a bare runtime: no
// engine services, no managers, no string table.
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LevelConfig.h"
#include "game/data/StatsData.h"
#include "game/screens/ModeDependencies.h"
#include "tests/game/ui/ModeFakes.h"
#include "game/ui/ModeAreas.h"
#include "game/ui/practice/PracticeUIC.h"
#include "game/ui/taskpanel/AnswerBtn.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"

#include "game/ui/practice/SettingsUIE.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Numora::UIControllers::Practice {
namespace {

using Testing::FakeAnalytics;
using Testing::FakeScorer;
using Testing::FakeText;
using Testing::Journal;

class FakeRecords final : public ModeRecords {
public:
    explicit FakeRecords(Journal& _journal) : journal(_journal) {}
    Data::StatsData& Stats(Data::StatsType _type) override
    {
        return _type == Data::StatsType::PRACTICE ? practice : anti;
    }
    // Practice has no clock, so no pace of its own: any call is a fault.
    Data::StatsData& Stats(Data::StatsType, Data::Pace) override
    {
        throw std::logic_error("Practice asked for a paced record");
    }
    Data::LevelConfig& PracticeConfig() override { return config; }
    void RegisterStartGame() override { journal.push_back("start"); }
    void CommitBest(std::initializer_list<Data::StatsData*> _records) override
    {
        std::string line = "commit";
        for (const Data::StatsData* record : _records) {
            line += " " + std::to_string(record->Scores());
        }
        journal.push_back(line);
    }
    void KeepBest(Data::StatsData& _record, bool _pendingForBoards) override
    {
        journal.push_back("keep " + std::to_string(_record.Scores()) + (_pendingForBoards ? " pending" : ""));
    }
    void SetBestQuizLevel(int) override { throw std::logic_error("Practice set a Quiz level"); }

    Data::StatsData practice{Data::StatsType::PRACTICE};
    Data::StatsData anti{Data::StatsType::PRACTICE_ANTIRECORD};
    Data::LevelConfig config;

private:
    Journal& journal;
};

class PracticeFakesTest : public ::testing::Test {
protected:
    PracticeFakesTest()
    {
        Engine::SceneObject& canvas = runtime.Scenes().ActiveScene().CreateRoot("Canvas", false);
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        PracticeArea area = PracticeAreaBuilder::Build(canvas, dependencies);
        practice = &area.controller;
        areaObject = &area.object;
        panel = areaObject->Find("taskPanel")->GetComponent<UIElements::TaskPanel::TaskPanelUIE>();
        canvas.SetActive(true);
        runtime.RunFrame(FRAME);
    }

    void Answer(bool _isRight) { Testing::AnswerOnPanel(runtime, *areaObject, *panel, _isRight); }

    static constexpr double FRAME = 1.0 / 60.0;
    Journal journal;
    FakeRecords records{journal};
    FakeScorer scorer;
    FakeAnalytics analytics{journal};
    ModeDependencies dependencies{records, scorer, analytics, &FakeText};
    Engine::Runtime runtime{Engine::Runtime::Options{.seed = 20251223}};
    PracticeUIC* practice = nullptr;
    Engine::SceneObject* areaObject = nullptr;
    UIElements::TaskPanel::TaskPanelUIE* panel = nullptr;
};

TEST_F(PracticeFakesTest, AGameTalksOnlyToWhatItWasGiven)
{
    practice->PrepareGame();
    practice->StartGame();
    Answer(true);
    Answer(false);
    Answer(false);
    EXPECT_EQ(records.practice.Scores(), 0);
    EXPECT_EQ(records.anti.Scores(), -7);
    // The settings panel's buttons report to the same sink.
    auto* settings = areaObject->Find("settingsUIE")->GetComponent<SettingsUIE>();
    settings->OnSettingsPressed();
    settings->OnTierPressed();
    practice->BackEvent(true);
    EXPECT_EQ(journal, (Journal{"start", "PRCTC_EV_FirstMove", "PRCTC_B_Ok", "PRCTC_B_Ok", "PRCTC_B_SettingsOn",
                                "PRCTC_B_SetLevel", "PRCTC_B_SysBack", "commit 0 -7", "PRCTC_EV_BackResult 1"}));
}

TEST_F(PracticeFakesTest, AGameLeftBeforeAnyAnswerIsASilentBack)
{
    practice->PrepareGame();
    practice->StartGame();
    practice->BackEvent(false);
    EXPECT_EQ(journal, (Journal{"start", "PRCTC_B_Back", "commit 0 0", "PRCTC_EV_SilentBack", "PRCTC_EV_BackResult 1"}));
}

} // namespace
} // namespace Numora::UIControllers::Practice
