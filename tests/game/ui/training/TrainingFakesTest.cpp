// SPDX-License-Identifier: GPL-3.0-or-later
// Training built with fakes for its record, scorer, analytics and history, on a bare
// runtime: the session comes out of the history it is handed and touches no record.
#include "engine/core/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/LevelConfig.h"
#include "game/data/StatsData.h"
#include "game/learning/Fact.h"
#include "game/learning/TrainingPath.h"
#include "game/screens/ModeDependencies.h"
#include "tests/game/ui/ModeFakes.h"
#include "game/ui/ModeAreas.h"
#include "game/ui/taskpanel/AnswerBtn.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/ui/training/TrainingFocus.h"
#include "game/ui/training/TrainingHistory.h"
#include "game/ui/training/TrainingPlacement.h"
#include "game/ui/training/TrainingUIC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Numora::UIControllers::Training {
namespace {

using Testing::FakeAnalytics;
using Testing::FakeScorer;
using Testing::FakeText;
using Testing::Journal;
using Learning::TrainingPath;

constexpr Learning::Millis DAY = 24LL * 60 * 60 * 1000;
constexpr Learning::Millis NOW = 1'780'000'000'000LL;

// Any use of the player record is a fault of Training: it writes it down.
class FakeRecords final : public ModeRecords {
public:
    explicit FakeRecords(Journal& _journal) : journal(_journal) {}
    Data::StatsData& Stats(Data::StatsType) override
    {
        journal.push_back("record");
        return stats;
    }
    Data::LevelConfig& PracticeConfig() override
    {
        journal.push_back("record");
        return config;
    }
    void RegisterStartGame() override { journal.push_back("start"); }
    void CommitBest(std::initializer_list<Data::StatsData*>) override { journal.push_back("commit"); }

private:
    Journal& journal;
    Data::StatsData stats;
    Data::LevelConfig config;
};

// A player who has answered every fact of the first stage fast and right over two weeks.
class FakeHistory final : public TrainingHistory {
public:
    FakeHistory()
    {
        for (const Learning::Millis daysAgo : {14, 10, 7, 4, 2, 1}) {
            for (const Learning::Fact& fact : TrainingPath::Standard().StageAt(0).facts) {
                model.Learn({.fact = fact, .at = NOW - daysAgo * DAY, .right = true, .seconds = 1.2,
                             .limitSeconds = 10.0, .input = Learning::InputKind::TYPED, .weight = 1.0});
            }
        }
    }
    Learning::Millis Now() override { return NOW; }
    Learning::LearnerModel Model() override { return model; }
    int StreakDays() override { return 3; }

    Learning::LearnerModel model;
};

class TrainingFakesTest : public ::testing::Test {
protected:
    TrainingFakesTest()
    {
        Engine::SceneObject& canvas = runtime.Scenes().ActiveScene().CreateRoot("Canvas", false);
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        TrainingArea area = TrainingAreaBuilder::Build(canvas, dependencies, history);
        training = &area.controller;
        training->SetFocus(focus);
        // A player who has had the first session's placement already (see the placement test).
        Engine::PreferenceStore::Instance().SetInt(TrainingPlacement::DONE_KEY, 1);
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
    FakeHistory history;
    TrainingFocus focus;
    Engine::Runtime runtime{Engine::Runtime::Options{.seed = 20251231}};
    TrainingUIC* training = nullptr;
    Engine::SceneObject* areaObject = nullptr;
    UIElements::TaskPanel::TaskPanelUIE* panel = nullptr;
};

TEST_F(TrainingFakesTest, APlayerWhoKnowsTheFirstStageTrainsTheSecondAndTouchesNoRecord)
{
    ASSERT_TRUE(TrainingPath::IsPassed(TrainingPath::Standard().StageAt(0), history.model, NOW))
        << "the fake history must pass the first stage";
    training->PrepareGame();
    training->StartGame();
    int subtractions = 0;
    for (int task = 0; task < TrainingUIC::SESSION_TASKS; ++task) {
        ASSERT_TRUE(training->CurrentFact().has_value()) << task;
        const Learning::Fact fact = *training->CurrentFact();
        // The second stage's facts, or the first stage's as reviews: nothing else.
        EXPECT_TRUE(fact.operation == Data::Operation::SUBTRACTION || fact.operation == Data::Operation::ADDITION)
            << fact.Text();
        subtractions += fact.operation == Data::Operation::SUBTRACTION ? 1 : 0;
        Answer(task % 5 != 4);
    }
    EXPECT_GT(subtractions, TrainingUIC::SESSION_TASKS / 2);
    EXPECT_FALSE(training->CurrentFact().has_value()) << "the session is over";
    EXPECT_EQ(training->Summary().stage, 2);
    EXPECT_EQ(training->Summary().asked, TrainingUIC::SESSION_TASKS);
    EXPECT_EQ(training->Summary().right, 16);
    EXPECT_EQ(training->Summary().streakDays, 3);
    EXPECT_GE(training->Summary().mastered, static_cast<int>(TrainingPath::Standard().StageAt(0).facts.size()) - 5);
    EXPECT_TRUE(areaObject->Find("endPopup")->IsActiveSelf());

    // Its own events only, and the record neither read nor written.
    Journal expected{"TRN_EV_FirstMove"};
    for (int i = 0; i < 4; ++i) {
        expected.push_back("TRN_B_Ok");
    }
    expected.push_back("TRN_EV_End 4");
    EXPECT_EQ(journal, expected);
}

TEST_F(TrainingFakesTest, FiveMinutesEndTheSessionWhateverTheTasksLeft)
{
    training->PrepareGame();
    training->StartGame();
    Answer(true);
    Answer(true);
    // The third task runs out and waits for Next while the player is away.
    for (int frame = 0; frame < 1210; ++frame) {
        runtime.RunFrame(0.25);
    }
    EXPECT_FALSE(areaObject->Find("endPopup")->IsActiveSelf());
    panel->OnNextEvent();
    EXPECT_TRUE(areaObject->Find("endPopup")->IsActiveSelf());
    EXPECT_EQ(training->Summary().asked, 3);
    EXPECT_EQ(training->Summary().right, 2);
}

TEST_F(TrainingFakesTest, ABackPressBeforeAnyAnswerIsASilentBack)
{
    training->PrepareGame();
    training->StartGame();
    training->BackEvent(false);
    EXPECT_EQ(journal, (Journal{"TRN_B_Back", "TRN_EV_SilentBack"}));
}

// A set chosen for the player (here × by 3 and 9, which the player has never met, while
// the fake history sits on the path's second stage): every task of every session is a fact of
// the set, some misses come back, and the end card and event name the set.
TEST_F(TrainingFakesTest, ASessionOnAChosenSetAsksOnlyThatSetsFacts)
{
    const Learning::FactSet set = *Learning::FactSet::Parse("m3,9");
    focus.Choose(set);
    training->PrepareGame();
    training->StartGame();
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        std::set<Learning::Fact> asked;
        for (int task = 0; task < TrainingUIC::SESSION_TASKS; ++task) {
            ASSERT_TRUE(training->CurrentFact().has_value()) << task;
            const Learning::Fact fact = *training->CurrentFact();
            EXPECT_TRUE(set.Contains(fact)) << fact.Text();
            asked.insert(fact);
            Answer(task % 4 != 3);
        }
        EXPECT_GT(asked.size(), 4u) << "a set session brings in new facts of the set";
        EXPECT_EQ(training->Summary().setCode, "m3,9");
        EXPECT_EQ(training->Summary().setLabel, "× <Sets_By> 3, 9");
        EXPECT_EQ(training->Summary().stage, 2) << "the path's own place is kept";
        EXPECT_EQ(areaObject->Find("endPopup/Dialog/stageText")->GetComponent<Engine::Text>()->Content().rfind(
                      "<Training_Set> × <Sets_By> 3, 9: ", 0),
                  0u);
        // Again: the next session trains the same set.
        training->OnEndPopupEvent(TrainingEndPopup::Result::AGAIN);
    }
    EXPECT_NE(std::find(journal.begin(), journal.end(), "TRN_EV_End 5"), journal.end())
        << "the end event says the set too";

    // Back on the path: the second stage's subtractions again.
    focus.ChoosePath();
    training->PrepareGame();
    const Learning::Fact first = *training->CurrentFact();
    EXPECT_NE(first.operation, Data::Operation::MULTIPLICATION) << first.Text();
}

// The first session of a player who knows the first stage by the model and the second one
// without the model knowing it: the checks start on the second stage, pass it on eight
// quick right answers, fail the third at its first miss, and place the player on the third.
TEST_F(TrainingFakesTest, TheFirstSessionPlacesThePlayerWithChecksStageByStage)
{
    Engine::PreferenceStore& prefs = Engine::PreferenceStore::Instance();
    prefs.DeleteKey(TrainingPlacement::DONE_KEY);
    const TrainingPath& path = TrainingPath::Standard();
    training->PrepareGame();
    training->StartGame();
    for (int task = 0; task < 8; ++task) {
        const Learning::Fact fact = *training->CurrentFact();
        const auto& second = path.StageAt(1).facts;
        EXPECT_NE(std::find(second.begin(), second.end(), fact), second.end()) << fact.Text();
        Answer(true);
    }
    const Learning::Fact third = *training->CurrentFact();
    EXPECT_TRUE(path.StageAt(2).set.Contains(third)) << third.Text();
    Answer(false);
    EXPECT_EQ(prefs.GetInt(TrainingPlacement::PLACED_KEY), 2) << "placed on the third stage at the first miss";
    EXPECT_NE(prefs.GetInt(TrainingPlacement::DONE_KEY), 0);
    // The rest of the session trains the third stage (with the two before as reviews).
    for (int task = 9; task < TrainingUIC::SESSION_TASKS; ++task) {
        ASSERT_TRUE(training->CurrentFact().has_value()) << task;
        const Learning::Fact fact = *training->CurrentFact();
        EXPECT_TRUE(path.StageAt(0).set.Contains(fact) || path.StageAt(1).set.Contains(fact) ||
                    path.StageAt(2).set.Contains(fact))
            << fact.Text();
        Answer(true);
    }
    EXPECT_TRUE(training->Summary().placed);
    EXPECT_EQ(training->Summary().stage, 3);
    EXPECT_EQ(training->Summary().asked, TrainingUIC::SESSION_TASKS);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "TRN_EV_End 5"), journal.end()) << "the end event says Placed";

    // The next session stays on the third stage without checks; asked for, a placement
    // starts again from there.
    training->OnEndPopupEvent(TrainingEndPopup::Result::AGAIN);
    for (int task = 0; task < TrainingUIC::SESSION_TASKS; ++task) {
        Answer(false);
    }
    EXPECT_FALSE(training->Summary().placed);
    EXPECT_EQ(training->Summary().stage, 3);
    focus.AskPlacement();
    training->OnEndPopupEvent(TrainingEndPopup::Result::AGAIN);
    EXPECT_TRUE(path.StageAt(2).set.Contains(*training->CurrentFact()));
    Answer(false);
    Answer(false);
    EXPECT_EQ(prefs.GetInt(TrainingPlacement::PLACED_KEY), 2) << "a failed check never moves the player back";
}

// A player placed past the ten stages of facts trains the last one: tasks of two operations
// from the generators, the tiers in turn, each answer credited to every fact of its task (a
// miss shares its blame: half a wrong answer to each of two facts).
TEST_F(TrainingFakesTest, TheLastStageAsksTwoOperationTasksAndCreditsTheirFacts)
{
    const TrainingPath& path = TrainingPath::Standard();
    ASSERT_EQ(path.StageAt(path.StageCount() - 1).operations, 2);
    Engine::PreferenceStore::Instance().SetInt(TrainingPlacement::PLACED_KEY, static_cast<int>(path.StageCount() - 1));
    training->PrepareGame();
    training->StartGame();
    std::set<std::string> texts;
    for (int task = 0; task < TrainingUIC::SESSION_TASKS; ++task) {
        const std::string text = panel->Task().Expression().ToString();
        const std::vector<Learning::Fact> facts = Learning::FactsOfTask(text);
        ASSERT_EQ(facts.size(), 2u) << text;
        texts.insert(text);
        const auto before = [&](const Learning::Fact& _fact) {
            const Learning::FactState* state = training->Model()->Find(_fact);
            return state == nullptr ? Learning::FactState{} : *state;
        };
        const Learning::FactState first = before(facts[0]);
        const bool right = task % 3 != 2;
        Answer(right);
        if (facts[0] != facts[1]) {
            const Learning::FactState after = *training->Model()->Find(facts[0]);
            EXPECT_DOUBLE_EQ(after.answers - first.answers, right ? 1.0 : 0.5) << text;
            EXPECT_DOUBLE_EQ(after.wrong - first.wrong, right ? 0.0 : 0.5) << text;
        }
    }
    EXPECT_GT(texts.size(), 15u) << "the generators make the tasks";
    EXPECT_EQ(training->Summary().stage, static_cast<int>(path.StageCount()));
    EXPECT_EQ(training->Summary().asked, TrainingUIC::SESSION_TASKS);
}

TEST(TrainingFocusTest, ASetWithoutFactsIsRefused)
{
    TrainingFocus focus;
    EXPECT_THROW(focus.Choose(Learning::FactSet{}), std::invalid_argument);
    EXPECT_FALSE(focus.Current().has_value());
    focus.Choose(*Learning::FactSet::Parse("a20c"), "Homework");
    EXPECT_EQ(focus.Label(&FakeText), "Homework");
}

} // namespace
} // namespace Numora::UIControllers::Training
