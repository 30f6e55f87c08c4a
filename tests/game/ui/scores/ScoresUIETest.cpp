// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/StatsData.h"
#include "game/ui/scores/ScoresEventRouter.h"
#include "game/ui/scores/ScoresUIE.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Numora::UIElements::Scores {
namespace {

// A score counter on its own object, with its number, best tip and animator set.
class ScoresUIETest : public ::testing::Test {
protected:
    ScoresUIETest()
    {
        counter.SetScoresText(&text);
        counter.SetBestTipObj(&tip);
        counter.SetScoresAnimator(&animator);
    }

    Engine::SceneObject object{"scoresUIE"};
    Engine::Text& text = object.CreateChild("scoresText").AddComponent<Engine::Text>();
    Engine::SceneObject& tip = object.CreateChild("bestTipObj");
    Engine::Animator& animator = object.AddComponent<Engine::Animator>(ScoresUIE::BuildController("scoresText"));
    ScoresUIE& counter = object.AddComponent<ScoresUIE>();
};

TEST_F(ScoresUIETest, TheTipShowsWhileTheScoreIsFurtherFromZeroThanTheBest)
{
    struct Case {
        int scores;
        int best;
        bool tip;
    };
    const Case cases[] = {
        {0, 0, false},    {120, 120, false}, {-30, -30, false}, {130, 120, true},  {80, 120, false},
        {-50, -30, true}, {-20, -30, false}, {40, -40, false},  {-41, 40, true},   {10, 0, true},
    };
    Data::StatsData record(Data::StatsType::PRACTICE);
    counter.SetStatsData(record);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scores) + " against " + std::to_string(c.best));
        EXPECT_EQ(ScoresUIE::IsBeatingBest(c.scores, c.best), c.tip);
        record.SetScores(c.scores);
        record.SetBestScores(c.best);
        animator.ResetTrigger(ScoresUIE::TRIGGER_CHANGED);
        counter.TriggerChanges();
        EXPECT_EQ(text.Content(), std::to_string(c.scores));
        EXPECT_EQ(counter.DisplayedValue(), c.scores);
        EXPECT_EQ(tip.IsActiveSelf(), c.tip);
        // Every refresh plays "Changed", also when the number stays.
        EXPECT_TRUE(animator.IsTriggerSet(ScoresUIE::TRIGGER_CHANGED));
    }
}

TEST_F(ScoresUIETest, AfterTheBestScoreCheckTheNextRefreshHidesTheTip)
{
    Data::StatsData record(Data::StatsType::QUIZ);
    record.SetBestScores(120);
    record.SetScores(130);
    counter.SetStatsData(record);
    EXPECT_TRUE(tip.IsActiveSelf());
    record.SetBestScores(130); // what the popup's best-score check does
    counter.TriggerChanges();
    EXPECT_FALSE(tip.IsActiveSelf());
    EXPECT_EQ(text.Content(), "130");
}

TEST(ScoresUIE, EnablingHooksTheRouterOfItsAnimatorAndNeedsOne)
{
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    runtime.Scenes().Register("with", [](Engine::Scene& _scene) {
        Engine::SceneObject& root = _scene.CreateRoot("scoresUIE");
        auto& animator = root.AddComponent<Engine::Animator>(ScoresUIE::BuildController("scoresText"));
        Engine::SceneObject& number = root.CreateChild("scoresText");
        number.AddComponent<Engine::RectTransform>();
        number.AddComponent<Engine::Text>();
        root.AddComponent<ScoresUIE>().SetScoresAnimator(&animator);
    });
    runtime.Scenes().Load("with");
    auto* animator = runtime.Scenes().ActiveScene().Find("scoresUIE")->GetComponent<Engine::Animator>();
    auto* router = animator->GetBehaviour<ScoresEventRouter>();
    ASSERT_NE(router, nullptr);
    EXPECT_TRUE(static_cast<bool>(router->UpStateAction()));

    // A counter whose animator carries no router is a scene error, reported when enabled.
    std::vector<std::string> errors;
    auto listening = runtime.GetLog().AddListener([&errors](const std::string& _entry, const std::string&, Engine::LogKind _kind) {
        if (_kind == Engine::LogKind::Exception) {
            errors.push_back(_entry);
        }
    });
    runtime.Scenes().Register("without", [](Engine::Scene& _scene) {
        Engine::SceneObject& root = _scene.CreateRoot("scoresUIE");
        Engine::AnimatorController bare;
        bare.AddTrigger("Changed");
        bare.AddState("Idle");
        auto& bareAnimator = root.AddComponent<Engine::Animator>(bare);
        root.AddComponent<ScoresUIE>().SetScoresAnimator(&bareAnimator);
    });
    runtime.Scenes().Load("without");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ScoresEventRouter"), std::string::npos);
}

TEST(ScoresEventRouter, CallsItsActionOnEntryAndIsSilentWithoutOne)
{
    ScoresEventRouter router;
    Engine::SceneObject object("animator");
    auto& animator = object.AddComponent<Engine::Animator>();
    router.OnStateEnter(animator, {}, 0); // no action yet: nothing happens
    int calls = 0;
    router.SetUpStateAction([&calls] { ++calls; });
    router.OnStateEnter(animator, {}, 0);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Numora::UIElements::Scores
