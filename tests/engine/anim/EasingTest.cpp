// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Easing.h"

#include <gtest/gtest.h>

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::AnimationValue;
using Engine::ApplyEase;
using Engine::Ease;

TEST(EasingTest, EveryShapeStartsAtZeroEndsAtOneAndClampsOutside)
{
    for (Ease ease : {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::EaseOutBack, Ease::Step}) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(ApplyEase(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ApplyEase(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(ApplyEase(ease, -3.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ApplyEase(ease, 7.0f), 1.0f, 1e-6f);
    }
}

TEST(EasingTest, MidpointsHaveTheShapesCharacter)
{
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::EaseIn, 0.5f, 0.125f},     {Ease::EaseOut, 0.5f, 0.875f},
        {Ease::EaseInOut, 0.25f, 0.0625f}, {Ease::EaseInOut, 0.75f, 0.9375f}, {Ease::Step, 0.99f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.ease)) + " at " + std::to_string(c.at));
        EXPECT_NEAR(ApplyEase(c.ease, c.at), c.expected, 1e-5f);
    }
    // A popup that pops: past the target before it settles.
    EXPECT_GT(ApplyEase(Ease::EaseOutBack, 0.7f), 1.0f);
}

TEST(AnimationCurveTest, HoldsOutsideItsKeysAndEasesWithTheLaterKey)
{
    AnimationCurve curve;
    curve.AddKey(0.1f, AnimationValue::Of(10.0f))
        .AddKey(0.3f, AnimationValue::Of(20.0f), Ease::EaseOut)
        .AddKey(0.5f, AnimationValue::Of(0.0f), Ease::Linear);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f).x, 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.2f).x, 10.0f + 10.0f * ApplyEase(Ease::EaseOut, 0.5f));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.4f).x, 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f).x, 0.0f);
    EXPECT_FLOAT_EQ(curve.Duration(), 0.5f);
    EXPECT_THROW(curve.AddKey(0.2f, AnimationValue::Of(1.0f)), std::invalid_argument);
}

TEST(AnimationCurveTest, ColoursBlendChannelByChannel)
{
    AnimationCurve curve;
    curve.AddKey(0.0f, AnimationValue::Rgba(0, 0.2f, 1, 1)).AddKey(1.0f, AnimationValue::Rgba(1, 0.4f, 0, 0));
    EXPECT_EQ(curve.Evaluate(0.5f), AnimationValue::Rgba(0.5f, 0.3f, 0.5f, 0.5f));
}

TEST(AnimationClipTest, LengthIsTheLastKeyOfAnyTrackOrALongerExplicitLength)
{
    Engine::AnimationClip clip("Show");
    clip.Tween("", AnimatedProperty::Alpha, 0.0f, 1.0f, 0.2f)
        .Tween("Panel", AnimatedProperty::Scale, Engine::Vector2{0.8f, 0.8f}, Engine::Vector2{1, 1}, 0.25f);
    EXPECT_FLOAT_EQ(clip.Length(), 0.25f);
    EXPECT_EQ(clip.Tracks().size(), 2u);
    clip.SetLength(1.0f);
    EXPECT_FLOAT_EQ(clip.Length(), 1.0f);
}
