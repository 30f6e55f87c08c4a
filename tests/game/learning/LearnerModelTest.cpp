// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/learning/LearnerModel.h"

#include <gtest/gtest.h>

namespace {

using Numora::Data::Operation;
using Numora::Learning::Fact;
using Numora::Learning::FactAnswer;
using Numora::Learning::InputKind;
using Numora::Learning::LearnerModel;
using Numora::Learning::Millis;

constexpr Millis HOUR = 3'600'000;
constexpr Millis DAY = 24 * HOUR;
constexpr Millis START = 1'798'000'000'000;
const Fact SEVEN_EIGHT{Operation::MULTIPLICATION, 7, 8};
const Fact SIX_NINE{Operation::MULTIPLICATION, 6, 9};

FactAnswer Answer(const Fact& _fact, Millis _at, bool _right, double _seconds, InputKind _input = InputKind::TYPED)
{
    FactAnswer answer;
    answer.fact = _fact;
    answer.at = _at;
    answer.right = _right;
    answer.seconds = _seconds;
    answer.limitSeconds = 10.0;
    answer.input = _input;
    return answer;
}

// A fact answered right and fast once a day for _days days.
void Practise(LearnerModel& _model, const Fact& _fact, int _days, double _seconds = 1.5)
{
    for (int day = 0; day < _days; ++day) {
        _model.Learn(Answer(_fact, START + day * DAY, true, _seconds));
    }
}

TEST(LearnerModelTest, RightAnswersRaiseAndWrongOnesLowerThePrediction)
{
    LearnerModel right;
    LearnerModel wrong;
    const double before = right.Predict(SEVEN_EIGHT, START, 3.0, InputKind::TYPED);
    right.Learn(Answer(SEVEN_EIGHT, START, true, 1.5));
    wrong.Learn(Answer(SEVEN_EIGHT, START, false, 4.0));
    const Millis later = START + 60'000;
    EXPECT_GT(right.Predict(SEVEN_EIGHT, later, 3.0, InputKind::TYPED), before);
    EXPECT_LT(wrong.Predict(SEVEN_EIGHT, later, 3.0, InputKind::TYPED),
              right.Predict(SEVEN_EIGHT, later, 3.0, InputKind::TYPED));
    // Another fact learns only through the shared weights, and less.
    EXPECT_EQ(right.Find(SIX_NINE), nullptr);
}

TEST(LearnerModelTest, RecallFallsWithTimeAndMoreSlowlyForAFactAnsweredFluentlyMoreOften)
{
    LearnerModel model;
    Practise(model, SEVEN_EIGHT, 2);
    Practise(model, SIX_NINE, 8);
    const Millis lastFew = START + 1 * DAY;
    const Millis lastMany = START + 7 * DAY;
    double previousFew = 1.0;
    double previousMany = 1.0;
    for (Millis after : {HOUR, DAY, 7 * DAY, 30 * DAY}) {
        const double few = model.Recall(SEVEN_EIGHT, lastFew + after);
        const double many = model.Recall(SIX_NINE, lastMany + after);
        EXPECT_LT(few, previousFew);
        EXPECT_LT(many, previousMany);
        EXPECT_GT(many, few) << "after " << after / HOUR << " h";
        previousFew = few;
        previousMany = many;
    }
}

TEST(LearnerModelTest, FastAnswersMakeAShortTimeLikelierAndSlowOnesLessSo)
{
    LearnerModel fast;
    LearnerModel slow;
    Practise(fast, SEVEN_EIGHT, 4, 1.2);
    Practise(slow, SEVEN_EIGHT, 4, 6.0);
    const Millis now = START + 4 * DAY;
    EXPECT_GT(fast.Predict(SEVEN_EIGHT, now, 3.0, InputKind::TYPED), 0.5);
    EXPECT_LT(slow.Predict(SEVEN_EIGHT, now, 3.0, InputKind::TYPED), 0.2);
    // Given time, the slow player still gets it right.
    EXPECT_GT(slow.Predict(SEVEN_EIGHT, now, 20.0, InputKind::TYPED), slow.Predict(SEVEN_EIGHT, now, 3.0, InputKind::TYPED) + 0.3);
    EXPECT_LT(fast.TypicalSeconds(SEVEN_EIGHT), slow.TypicalSeconds(SEVEN_EIGHT));
}

TEST(LearnerModelTest, AChosenAnswerCountsTheChanceOfALuckyPick)
{
    LearnerModel model;
    // A fact never seen: a pick is right one time in four even when it is not known.
    const double typed = model.Predict(SEVEN_EIGHT, START, 10.0, InputKind::TYPED);
    const double chosen = model.Predict(SEVEN_EIGHT, START, 10.0, InputKind::CHOSEN);
    EXPECT_NEAR(chosen, 0.25 + 0.75 * typed, 1e-12);
    // A right pick is weaker evidence than a right typed answer.
    LearnerModel picked;
    LearnerModel typedIn;
    for (int i = 0; i < 3; ++i) {
        picked.Learn(Answer(SEVEN_EIGHT, START + i * DAY, true, 2.0, InputKind::CHOSEN));
        typedIn.Learn(Answer(SEVEN_EIGHT, START + i * DAY, true, 2.0, InputKind::TYPED));
    }
    EXPECT_LT(picked.Find(SEVEN_EIGHT)->fastRight, typedIn.Find(SEVEN_EIGHT)->fastRight);
    EXPECT_LT(picked.Recall(SEVEN_EIGHT, START + 3 * DAY), typedIn.Recall(SEVEN_EIGHT, START + 3 * DAY));
}

TEST(LearnerModelTest, APartialWeightMovesTheModelLessAndAZeroWeightNotAtAll)
{
    LearnerModel full;
    LearnerModel half;
    LearnerModel none;
    auto answer = Answer(SEVEN_EIGHT, START, false, 5.0);
    full.Learn(answer);
    answer.weight = 0.5;
    half.Learn(answer);
    answer.weight = 0.0;
    none.Learn(answer);
    const Millis later = START + HOUR;
    EXPECT_LT(full.Recall(SEVEN_EIGHT, later), half.Recall(SEVEN_EIGHT, later));
    EXPECT_EQ(none.Find(SEVEN_EIGHT), nullptr);
}

TEST(LearnerModelTest, ParametersThatMakeNoSenseAreRefused)
{
    LearnerModel::Parameters bad;
    bad.chosenGuess = 1.0;
    EXPECT_THROW(LearnerModel{bad}, std::invalid_argument);
    bad = {};
    bad.spreadLnSeconds = 0.0;
    EXPECT_THROW(LearnerModel{bad}, std::invalid_argument);
}

} // namespace
