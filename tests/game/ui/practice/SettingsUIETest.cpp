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
        settings->SetAnalytics(ModeDependencies::OfGame().analytics);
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
        {{Operation::ADDITION, ExpressionTier::EASY, 1}, "Level 1 1 operation +", 0},
        {{Operation::SUBTRACTION, ExpressionTier::MEDIUM, 2}, "Level 2 2 operations \u2212", 1},
        {{Operation::MULTIPLICATION, ExpressionTier::HIGH, 3}, "Level 3 3 operations \u00D7", 2},
        {{Operation::DIVISION, ExpressionTier::EASY, 4}, "Level 1 4 operations \u00F7", 0},
        // A stored count outside 1 to 4 is shown as it is.
        {{Operation::ADDITION, ExpressionTier::EASY, 6}, "Level 1 6 operations +", 0},
        {{Operation::ADDITION, ExpressionTier::EASY, 0}, "Level 1 0 operations +", 0},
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
    const std::string one = " 1 operation ";
    const std::string two = " 2 operations ";
    const std::string minus = "\u2212";
    EXPECT_EQ(changes, (std::vector<std::string>{
                           "L2" + one + "+", "L3" + one + "+", "L1" + one + "+", "L2" + one + "+", // tiers
                           "L2" + two + "+", "L2 3 operations +", "L2 4 operations +", "L2" + one + "+",
                           "L2" + two + "+", // counts
                           "L2" + two + minus, "L2" + two + "\u00D7", "L2" + two + "\u00F7", "L2" + two + "+",
                           "L2" + two + minus, // signs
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
        EXPECT_EQ(exprCountText->Content(), "1 operation");
    }
}

TEST_F(SettingsUIETest, TheCountIsWrittenInWordsWithTheFormEachLanguageTakes)
{
    struct Case {
        const char* language;
        int count;
        const char* shown;
    };
    const Case cases[] = {
        {"EN", 1, "1 operation"},  {"EN", 2, "2 operations"}, {"EN", 4, "4 operations"}, {"RU", 1, "1 действие"},
        {"RU", 2, "2 действия"},   {"RU", 4, "4 действия"},   {"RU", 5, "5 действий"},   {"RU", 11, "11 действий"},
        {"RU", 21, "21 действие"}, {"RU", 22, "22 действия"}, {"RU", 12, "12 действий"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        localization->LoadLanguage(c.language);
        EXPECT_EQ(SettingsUIE::CountCaption(c.count), c.shown);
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
