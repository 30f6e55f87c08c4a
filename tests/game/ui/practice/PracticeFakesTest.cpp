// SPDX-License-Identifier: GPL-3.0-or-later
// Practice built with fakes for its record, scorer and analytics, on a bare runtime: no
// engine services, no managers, no string table.
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LevelConfig.h"
#include "game/data/StatsData.h"
#include "game/screens/ModeDependencies.h"
#include "game/ui/ModeAreas.h"
#include "game/ui/practice/PracticeUIC.h"
#include "game/ui/taskpanel/AnswerBtn.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Numora::UIControllers::Practice {
namespace {

using Journal = std::vector<std::string>;

class FakeRecords final : public ModeRecords {
public:
    explicit FakeRecords(Journal& _journal) : journal(_journal) {}
    Data::StatsData& Stats(Data::StatsType _type) override
    {
        return _type == Data::StatsType::PRACTICE ? practice : anti;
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

    Data::StatsData practice{Data::StatsType::PRACTICE};
    Data::StatsData anti{Data::StatsType::PRACTICE_ANTIRECORD};
    Data::LevelConfig config;

private:
    Journal& journal;
};

// Seven points a task, whatever the settings.
class FakeScorer final : public ModeScorer {
public:
    std::int32_t Scores(std::int32_t, std::int32_t) const override { return 7; }
    std::int32_t ScoresByTime(std::int32_t, std::int32_t, float, float) const override { return 7; }
};

class FakeAnalytics final : public AnalyticsSink {
public:
    explicit FakeAnalytics(Journal& _journal) : journal(_journal) {}
    void Send(const std::string& _eventName) override { journal.push_back(_eventName); }
    void Send(const std::string& _eventName, const Managers::AnalyticsParams& _params) override
    {
        journal.push_back(_eventName + " " + std::to_string(_params.Size()));
    }

private:
    Journal& journal;
};

std::string FakeText(const std::string& _key) { return "<" + _key + ">"; }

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

    void Answer(bool _isRight)
    {
        const int value = panel->Task().Expression().Value();
        for (int i = 0; i < 4; ++i) {
            auto* button = areaObject->Find("taskPanel/buttons/" + std::to_string(i))
                               ->GetComponent<UIElements::TaskPanel::AnswerBtn>();
            if ((button->Answer().Value() == value) == _isRight) {
                panel->OnAnswerBtnSelect(*button);
                for (int frame = 0; frame < (_isRight ? 1 : 21); ++frame) {
                    runtime.RunFrame(FRAME);
                }
                if (!_isRight) {
                    panel->OnNextEvent();
                }
                return;
            }
        }
        throw std::logic_error("no such answer on the panel");
    }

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
    practice->BackEvent(true);
    EXPECT_EQ(journal, (Journal{"start", "PRCTC_EV_FirstMove", "PRCTC_B_Ok", "PRCTC_B_Ok", "PRCTC_B_SysBack",
                                "commit 0 -7", "PRCTC_EV_BackResult 1"}));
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
