// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/marathon/MarathonUIC.h"

#include "../practice/ModesTestKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Expression.h"
#include "game/data/StatsData.h"
#include "game/ui/ModeAreas.h"
#include "game/ui/taskpanel/AnswerBtn.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Numora::UIControllers::Marathon {
namespace {

using Data::ExpressionTier;
using Data::Operation;
using UIElements::TaskPanel::AnswerBtn;

// What the task on the panel asks: top operation, tier and number of operations.
struct Asked {
    Operation operation;
    ExpressionTier tier;
    int count;
    friend bool operator==(const Asked&, const Asked&) = default;
    friend std::ostream& operator<<(std::ostream& _out, const Asked& _asked)
    {
        return _out << Data::OperationName(_asked.operation) << " " << Data::TierName(_asked.tier) << " " << _asked.count;
    }
};

int CountOperations(const Data::IExpressionElement& _element)
{
    const auto* expression = dynamic_cast<const Data::Expression*>(&_element);
    if (expression == nullptr) {
        return 0;
    }
    return 1 + CountOperations(expression->LeftElement()) + CountOperations(expression->RightElement());
}

class MarathonUICTest : public Testing::ModesTestKit {
protected:
    MarathonUICTest()
    {
        // Built switched off, as a scene is built before it goes live: the builders wire
        // each component after adding it.
        Engine::SceneObject& canvas = runtime.Scenes().ActiveScene().CreateRoot("Canvas", false);
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        MarathonArea area = MarathonAreaBuilder::Build(canvas);
        marathon = &area.controller;
        areaObject = &area.object;
        panel = areaObject->Find("taskPanel")->GetComponent<UIElements::TaskPanel::TaskPanelUIE>();
        listening = marathon->GetBackEvent().AddListener([this] { ++backEvents; });
        canvas.SetActive(true);
        RunFrames(1);
        marathon->PrepareGame();
        marathon->StartGame();
        RunFrames(1);
        MarkEvents();
    }

    Asked AskedNow() const
    {
        const Data::Expression& expression = panel->Task().Expression();
        return {expression.Operation(), expression.Tier(), CountOperations(expression)};
    }

    AnswerBtn& Button(bool _isRight) const
    {
        const int value = panel->Task().Expression().Value();
        for (int i = 0; i < 4; ++i) {
            auto* button = areaObject->Find("taskPanel/buttons/" + std::to_string(i))->GetComponent<AnswerBtn>();
            if ((button->Answer().Value() == value) == _isRight) {
                return *button;
            }
        }
        throw std::logic_error("no such answer on the panel");
    }
    void Answer(bool _isRight)
    {
        panel->OnAnswerBtnSelect(Button(_isRight));
        RunFrames(1);
    }
    void Next()
    {
        RunFrames(20);
        panel->OnNextEvent();
        RunFrames(1);
    }
    int Scores() const { return gameInfo->GetStatsData(Data::StatsType::MARATHON)->Scores(); }
    std::string Flash() const { return Text("taskPanel/addScoresUIE/scoresText"); }
    std::string Text(const std::string& _path) const
    {
        return areaObject->Find(_path)->GetComponent<Engine::Text>()->Content();
    }

    MarathonUIC* marathon = nullptr;
    Engine::SceneObject* areaObject = nullptr;
    UIElements::TaskPanel::TaskPanelUIE* panel = nullptr;
    int backEvents = 0;
    Engine::Subscription listening;
};

// The ladder of one operation, lowest step first.
Asked Step(Operation _operation, int _index)
{
    return {_operation, Data::Constants::Tiers[static_cast<std::size_t>(_index / 4)], _index % 4 + 1};
}

TEST_F(MarathonUICTest, RightAnswersTakeTurnsClimbTheLaddersAndStopAtFortyEight)
{
    std::vector<Asked> asked;
    for (int task = 1; task <= MarathonUIC::TASKS_COUNT; ++task) {
        asked.push_back(AskedNow());
        EXPECT_EQ(Text("tasksInfoUIE/counterText"), std::to_string(task) + "/48");
        EXPECT_FALSE(marathon->IsShowPopup());
        Answer(true);
    }
    std::vector<Asked> expected;
    for (int task = 1; task <= MarathonUIC::TASKS_COUNT; ++task) {
        const Operation operation = Data::Constants::Operations[static_cast<std::size_t>((task - 1) % 4)];
        expected.push_back(Step(operation, (task - 1) / 4));
    }
    EXPECT_EQ(asked, expected);
    // The twelfth addition was asked at the top step and left it there.
    EXPECT_EQ(marathon->StepOf(Operation::ADDITION), (OperationData{2, 4}));

    EXPECT_EQ(Text("tasksInfoUIE/counterText"), "48/48");
    EXPECT_EQ(marathon->TaskCounter(), 48);
    EXPECT_TRUE(marathon->IsShowPopup());
    EXPECT_EQ(AskedNow(), expected.back()) << "no task after the last";
    EXPECT_EQ(marathon->PendingTakeBacks().size(), 48u);
    int sum = 0;
    for (int points : marathon->PendingTakeBacks()) {
        sum += points;
    }
    EXPECT_EQ(Scores(), sum);
    const std::vector<std::string> names = EventNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "MRTHN_EV_FirstMove");
    EXPECT_EQ(names[1], "MRTHN_RS_Show");
    EXPECT_EQ(std::get<std::int32_t>(LastEvent().params.at(0).second), sum) << "the best after the check";
}

TEST_F(MarathonUICTest, FailuresTakeBackTheLatestPointsFirstAndNeverGoBelowZero)
{
    Answer(true); // the sleeping first task: the full bonus
    EXPECT_EQ(Flash(), "+30");
    RunFrames(40); // about 0.7 s of the 5 s of a one-operation EASY task
    Answer(true);
    const int second = std::stoi(Flash());
    EXPECT_EQ(second, 25);
    EXPECT_EQ(Scores(), 55);
    EXPECT_EQ(marathon->PendingTakeBacks(), (std::vector<int>{30, 25}));

    struct Failure {
        const char* flash;
        int scores;
    };
    bool first = true;
    for (const Failure& failure : {Failure{"-25", 30}, Failure{"-30", 0}, Failure{"0", 0}}) {
        SCOPED_TRACE(failure.flash);
        if (!first) {
            Next();
        }
        first = false;
        EXPECT_EQ(AskedNow(), Step(Operation::MULTIPLICATION, 0)) << "the bottom step stays";
        Answer(false);
        EXPECT_EQ(Flash(), failure.flash);
        EXPECT_EQ(Scores(), failure.scores);
        EXPECT_EQ(Text("scoresUIE/scoresText"), std::to_string(failure.scores));
        EXPECT_EQ(Text("tasksInfoUIE/counterText"), "3/48") << "failures do not count";
    }
    EXPECT_TRUE(marathon->PendingTakeBacks().empty());
}

TEST_F(MarathonUICTest, NextAfterAFailureStepsDownAcrossTheTierBoundaryButBackDoesNot)
{
    for (int task = 1; task <= 16; ++task) {
        Answer(true);
    }
    EXPECT_EQ(AskedNow(), Step(Operation::ADDITION, 4)) << "(EASY, 4) climbed to (MEDIUM, 1)";
    Answer(false);
    EXPECT_EQ(marathon->StepOf(Operation::ADDITION), (OperationData{1, 1})) << "not before Next";
    Next();
    EXPECT_EQ(AskedNow(), Step(Operation::ADDITION, 3)) << "(MEDIUM, 1) fell back to (EASY, 4)";

    // A failure left with back keeps its step.
    Answer(true);
    EXPECT_EQ(AskedNow(), Step(Operation::SUBTRACTION, 4));
    Answer(false);
    MarkEvents();
    const int scores = Scores();
    marathon->BackGame(false);
    EXPECT_EQ(marathon->StepOf(Operation::SUBTRACTION), (OperationData{1, 1}));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"MRTHN_B_Back", "MRTHN_EV_Result"}));
    const auto& params = LastEvent().params;
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].first, "Level");
    EXPECT_EQ(std::get<std::int32_t>(params[0].second), 18);
    EXPECT_EQ(params[1].first, "Result");
    EXPECT_EQ(std::get<std::int32_t>(params[1].second), scores);
    EXPECT_EQ(backEvents, 1);
}

TEST_F(MarathonUICTest, BackWithoutAnyAnswerIsSilentAndBackOverThePopupEndsThroughIt)
{
    marathon->BackGame(true);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"MRTHN_B_SysBack", "MRTHN_EV_SilentBack", "MRTHN_EV_Result"}));
    EXPECT_EQ(backEvents, 1);

    marathon->PrepareGame();
    marathon->StartGame();
    for (int task = 1; task <= MarathonUIC::TASKS_COUNT; ++task) {
        Answer(true);
    }
    MarkEvents();
    marathon->BackGame(true);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"MRTHN_RS_B_SysBack", "MRTHN_EV_Result"}));
    EXPECT_EQ(std::get<std::int32_t>(LastEvent().params.at(0).second), 48);
    EXPECT_EQ(backEvents, 2);
    // Still shown while it plays its hide animation; a second back goes to it again.
    EXPECT_TRUE(marathon->IsShowPopup());
    RunFrames(30);
    EXPECT_FALSE(marathon->IsShowPopup());
}

TEST_F(MarathonUICTest, RestartFromThePopupBeginsANewRunAtTheBottomWithASleepingTimer)
{
    for (int task = 1; task <= MarathonUIC::TASKS_COUNT; ++task) {
        Answer(true);
    }
    const int finalScore = Scores();
    MarkEvents();
    auto* popup = areaObject->Find("resultPopup")->GetComponent<ResultPopup>();
    popup->OnRestartPressed();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"MRTHN_RS_B_Restart"}));
    EXPECT_EQ(Scores(), 0);
    EXPECT_EQ(gameInfo->GetStatsData(Data::StatsType::MARATHON)->BestScores(), finalScore);
    EXPECT_EQ(Text("tasksInfoUIE/counterText"), "1/48");
    EXPECT_EQ(AskedNow(), Step(Operation::ADDITION, 0));
    RunFrames(60);
    Answer(true);
    EXPECT_EQ(Flash(), "+30") << "the first task of the new run waited for the player";
}

} // namespace
} // namespace Numora::UIControllers::Marathon
