// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimatable.h"
#include "engine/core/Runtime.h"
#include "game/screens/BasePopup.h"
#include "game/screens/PopupAnimator.h"
#include "game/screens/PopupHideEvRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::AnimatedProperty;
using Engine::AnimationValue;
using Engine::Runtime;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Stands in for the canvas group and rectangle the popup animator moves.
class Probe : public Engine::Component, public Engine::IAnimatable {
public:
    float alpha = 1.0f;
    Engine::Vector2 scale{1.0f, 1.0f};

    bool Animates(AnimatedProperty _property) const override
    {
        return _property == AnimatedProperty::Alpha || _property == AnimatedProperty::Scale;
    }
    AnimationValue GetAnimated(AnimatedProperty _property) const override
    {
        return _property == AnimatedProperty::Alpha ? AnimationValue::Of(alpha) : AnimationValue::Of(scale);
    }
    void SetAnimated(AnimatedProperty _property, const AnimationValue& _value) override
    {
        if (_property == AnimatedProperty::Alpha) {
            alpha = _value.x;
        } else {
            scale = _value.AsVector2();
        }
    }
};

class TestPopup : public Numora::BasePopup {
public:
    std::vector<std::string> blockerTaps;
    void OnRaycastBlockPressed() override { blockerTaps.push_back(ObjectName()); }
};

class BasePopupTest : public ::testing::Test {
protected:
    BasePopupTest()
    {
        auto& popupObject = canvas.CreateChild("Popup", false);
        rootProbe = &popupObject.AddComponent<Probe>();
        animator = &popupObject.AddComponent<Engine::Animator>(Numora::PopupAnimator::Build("Dialog"));
        popup = &popupObject.AddComponent<TestPopup>();
        dialogProbe = &popupObject.CreateChild("Dialog").AddComponent<Probe>();
    }

    // One line per change of what a player could see: animator state, active, deactivating.
    std::string Describe() const
    {
        std::string text = animator->GetCurrentAnimatorStateInfo(0).name;
        text += popup->IsActive() ? " active" : " inactive";
        if (popup->IsDeactivating()) {
            text += " deactivating";
        }
        return text;
    }

    std::vector<std::string> RunFrames(int _count)
    {
        std::vector<std::string> seen;
        for (int i = 0; i < _count; ++i) {
            runtime.RunFrame(FRAME);
            const std::string now = Describe();
            if (seen.empty() || seen.back() != now) {
                seen.push_back(now);
            }
        }
        return seen;
    }

    Runtime runtime{Runtime::Options{}};
    Engine::SceneObject& canvas = runtime.Scenes().ActiveScene().CreateRoot("Canvas");
    Probe* rootProbe = nullptr;
    Probe* dialogProbe = nullptr;
    Engine::Animator* animator = nullptr;
    TestPopup* popup = nullptr;
};

TEST_F(BasePopupTest, ShowHideAndHiddenStateMakeOneCycle)
{
    popup->Show();
    // The opening starts from the hidden pose at once, before any frame.
    EXPECT_TRUE(popup->IsActive());
    EXPECT_FLOAT_EQ(rootProbe->alpha, 0.0f);
    EXPECT_FLOAT_EQ(dialogProbe->scale.x, Numora::PopupAnimator::HIDDEN_SCALE);

    EXPECT_EQ(RunFrames(20), (std::vector<std::string>{"Shown active"}));
    EXPECT_FLOAT_EQ(rootProbe->alpha, 1.0f);
    EXPECT_FLOAT_EQ(dialogProbe->scale.x, 1.0f);

    popup->Hide();
    EXPECT_EQ(Describe(), "Shown active deactivating");
    // 0.2 s of hiding at 60 frames a second, plus the frames the entries take.
    EXPECT_EQ(RunFrames(16), (std::vector<std::string>{"Hiding active deactivating", "Hidden inactive"}));
    EXPECT_FLOAT_EQ(rootProbe->alpha, 0.0f);

    // A second cycle works the same way: the router was set again on Show.
    popup->Show();
    EXPECT_FLOAT_EQ(rootProbe->alpha, 0.0f);
    EXPECT_EQ(RunFrames(20), (std::vector<std::string>{"Shown active"}));
    popup->Hide();
    EXPECT_EQ(RunFrames(16), (std::vector<std::string>{"Hiding active deactivating", "Hidden inactive"}));
}

TEST_F(BasePopupTest, WhileHidingThePopupStillCountsAsShown)
{
    popup->Show();
    RunFrames(20);
    popup->Hide();
    RunFrames(6);
    EXPECT_TRUE(popup->IsActive());
    EXPECT_TRUE(popup->Object().IsActiveInHierarchy());
    EXPECT_GT(rootProbe->alpha, 0.0f);
    EXPECT_LT(rootProbe->alpha, 1.0f);
    EXPECT_LT(dialogProbe->scale.x, 1.0f);
}

TEST_F(BasePopupTest, APopupSwitchedOffFromOutsideWhileHidingStaysOff)
{
    popup->Show();
    RunFrames(20);
    popup->Hide();
    RunFrames(4);
    canvas.SetActive(false);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_FALSE(popup->IsDeactivating());
    canvas.SetActive(true);
    EXPECT_FALSE(popup->Object().IsActiveInHierarchy());
    RunFrames(30);
    EXPECT_FALSE(popup->IsActive());

    // It comes back only when shown, with its opening animation.
    popup->Show();
    EXPECT_FLOAT_EQ(rootProbe->alpha, 0.0f);
    EXPECT_EQ(RunFrames(20), (std::vector<std::string>{"Shown active"}));
}

TEST_F(BasePopupTest, AParentSwitchedOffWhileThePopupIsShownBringsItBack)
{
    popup->Show();
    RunFrames(20);
    canvas.SetActive(false);
    canvas.SetActive(true);
    EXPECT_TRUE(popup->Object().IsActiveInHierarchy());
}

TEST_F(BasePopupTest, ShowingAgainWhileHidingReopensThePopup)
{
    popup->Show();
    RunFrames(20);
    popup->Hide();
    RunFrames(5);
    popup->Show();
    EXPECT_FALSE(popup->IsDeactivating());
    EXPECT_EQ(RunFrames(40), (std::vector<std::string>{"Shown active"}));
    EXPECT_FLOAT_EQ(rootProbe->alpha, 1.0f);
}

TEST_F(BasePopupTest, AnAnimatorSetInTheSceneIsUsedInsteadOfTheOwnOne)
{
    auto& other = canvas.CreateChild("Other");
    other.AddComponent<Probe>();
    other.CreateChild("Dialog").AddComponent<Probe>();
    auto& otherAnimator = other.AddComponent<Engine::Animator>(Numora::PopupAnimator::Build("Dialog"));
    popup->SetPopupAnimator(&otherAnimator);
    popup->Show();
    RunFrames(20);
    popup->Hide();
    EXPECT_TRUE(otherAnimator.IsTriggerSet(Numora::BasePopup::TRIGGER_HIDE));
    EXPECT_FALSE(animator->IsTriggerSet(Numora::BasePopup::TRIGGER_HIDE));
    RunFrames(16);
    EXPECT_FALSE(popup->IsActive());
}

TEST(BasePopupErrorsTest, APopupWithoutAnimatorOrRouterCannotShow)
{
    Runtime runtime{Runtime::Options{}};
    auto& canvas = runtime.Scenes().ActiveScene().CreateRoot("Canvas");
    auto& bare = canvas.CreateChild("Bare", false).AddComponent<TestPopup>();
    EXPECT_THROW(bare.Hide(), std::logic_error);
    EXPECT_THROW(bare.Show(), std::logic_error);

    Engine::AnimatorController noRouter;
    noRouter.AddTrigger("Hide");
    noRouter.AddState("Shown");
    auto& object = canvas.CreateChild("NoRouter", false);
    object.AddComponent<Engine::Animator>(noRouter);
    auto& popup = object.AddComponent<TestPopup>();
    EXPECT_THROW(popup.Show(), std::logic_error);
}

TEST(PopupHideEvRouterTest, CallsTheLatestListenerOnEntry)
{
    Numora::PopupHideEvRouter router;
    std::vector<std::string> calls;
    Engine::Animator animator;
    router.OnStateEnter(animator, {}, 0);
    router.SetHideListener([&] { calls.push_back("first"); });
    router.SetHideListener([&] { calls.push_back("second"); });
    router.OnStateEnter(animator, {}, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

} // namespace
