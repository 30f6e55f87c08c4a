// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/practice/SettingsUIE.h"

#include "ModesTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Numora::UIControllers::Practice {
namespace {

using Data::ExpressionTier;
using Data::LevelConfig;
using Data::Operation;

class SettingsUIETest : public Testing::ModesTestKit {
protected:
    SettingsUIETest()
    {
        Engine::SceneObject& object = runtime.Scenes().ActiveScene().CreateRoot("settingsUIE");
        Engine::AnimatorController controller;
        controller.AddBool("IsShow");
        controller.AddState("Hidden");
        controller.AddState("Shown");
        controller.AddTransition("Hidden", "Shown").If("IsShow");
        controller.AddTransition("Shown", "Hidden").IfNot("IsShow");
        animator = &object.AddComponent<Engine::Animator>(controller);
        tierText = &object.CreateChild("tierText").AddComponent<Engine::Text>();
        exprCountText = &object.CreateChild("exprCountText").AddComponent<Engine::Text>();
        operationText = &object.CreateChild("operationText").AddComponent<Engine::Text>();
        settings = &object.AddComponent<SettingsUIE>();
        settings->SetSettingsAnimator(animator);
        settings->SetTierText(tierText);
        settings->SetExprCountText(exprCountText);
        settings->SetOperationText(operationText);
        listening = settings->ConfigChangedEv().AddListener([this] { changes.push_back(Captions()); });
    }

    std::string Captions() const
    {
        return tierText->Content() + " " + exprCountText->Content() + " " + operationText->Content();
    }

    Engine::Animator* animator = nullptr;
    Engine::Text* tierText = nullptr;
    Engine::Text* exprCountText = nullptr;
    Engine::Text* operationText = nullptr;
    SettingsUIE* settings = nullptr;
    // The captions at each raise of the change event.
    std::vector<std::string> changes;
    Engine::Subscription listening;
};

TEST_F(SettingsUIETest, SetupShowsTheConfigurationWithThePrefixGluedToTheTierNumber)
{
    struct Case {
        LevelConfig config;
        const char* shown;
        int tierId;
    };
    const Case cases[] = {
        {{Operation::ADDITION, ExpressionTier::EASY, 1}, "Level 1 I +", 0},
        {{Operation::SUBTRACTION, ExpressionTier::MEDIUM, 2}, "Level 2 II -", 1},
        {{Operation::MULTIPLICATION, ExpressionTier::HIGH, 3}, "Level 3 III \u00D7", 2},
        {{Operation::DIVISION, ExpressionTier::EASY, 4}, "Level 1 IIII \u00F7", 0},
        // A stored count outside 1 to 4 is shown as that many tally letters.
        {{Operation::ADDITION, ExpressionTier::EASY, 6}, "Level 1 IIIIII +", 0},
        {{Operation::ADDITION, ExpressionTier::EASY, 0}, "Level 1  +", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        LevelConfig config = c.config;
        settings->Setup(config, "Level ");
        EXPECT_EQ(Captions(), c.shown);
        EXPECT_EQ(settings->TierId(), c.tierId);
    }
}

TEST_F(SettingsUIETest, EachButtonStepsItsValueWithWrapAroundAndEditsTheConfigurationInPlace)
{
    LevelConfig config{Operation::ADDITION, ExpressionTier::EASY, 1};
    settings->Setup(config, "L");
    MarkEvents();

    for (int i = 0; i < 4; ++i) {
        settings->OnTierPressed();
    }
    EXPECT_EQ(config.Tier(), ExpressionTier::MEDIUM);
    for (int i = 0; i < 5; ++i) {
        settings->OnExprCountPressed();
    }
    EXPECT_EQ(config.ExpressionsCount(), 2);
    for (int i = 0; i < 5; ++i) {
        settings->OnOperationPressed();
    }
    EXPECT_EQ(config.Operation(), Operation::SUBTRACTION);

    // The captions are already new when the change is announced.
    EXPECT_EQ(changes, (std::vector<std::string>{
                           "L2 I +", "L3 I +", "L1 I +", "L2 I +",                  // tiers
                           "L2 II +", "L2 III +", "L2 IIII +", "L2 I +", "L2 II +", // counts
                           "L2 II -", "L2 II \u00D7", "L2 II \u00F7", "L2 II +", "L2 II -", // signs
                       }));
    std::vector<std::string> expected;
    expected.insert(expected.end(), 4, "PRCTC_B_SetLevel");
    expected.insert(expected.end(), 5, "PRCTC_B_SetCount");
    expected.insert(expected.end(), 5, "PRCTC_B_SetSign");
    EXPECT_EQ(EventNames(), expected);
    EXPECT_EQ(settings->TierId(), 1);
}

TEST_F(SettingsUIETest, CountButtonBringsAnyOutOfRangeCountToOne)
{
    for (int stored : {0, 4, 7}) {
        SCOPED_TRACE(stored);
        LevelConfig config{Operation::ADDITION, ExpressionTier::EASY, stored};
        settings->Setup(config, "");
        settings->OnExprCountPressed();
        EXPECT_EQ(config.ExpressionsCount(), 1);
        EXPECT_EQ(exprCountText->Content(), "I");
    }
}

TEST_F(SettingsUIETest, ToggleFlipsTheAnimatorBooleanAndNamesTheDirection)
{
    LevelConfig config;
    settings->Setup(config, "");
    RunFrames(2);
    MarkEvents();
    settings->OnSettingsPressed();
    EXPECT_TRUE(animator->GetBool(SettingsUIE::BOOL_IsShow));
    RunFrames(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Shown");
    settings->OnSettingsPressed();
    EXPECT_FALSE(animator->GetBool(SettingsUIE::BOOL_IsShow));
    settings->OnSettingsPressed();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"PRCTC_B_SettingsOn", "PRCTC_B_SettingsOff", "PRCTC_B_SettingsOn"}));

    // Switched off and on again, the panel starts from hidden: the next press opens.
    settings->Object().SetActive(false);
    settings->Object().SetActive(true);
    MarkEvents();
    settings->OnSettingsPressed();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"PRCTC_B_SettingsOn"}));
}

} // namespace
} // namespace Numora::UIControllers::Practice
