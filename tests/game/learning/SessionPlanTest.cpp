// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/learning/PathPlacement.h"
#include "game/learning/SessionPlan.h"
#include "game/learning/TrainingPath.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Numora::Data::Operation;
using Numora::Learning::Fact;
using Numora::Learning::FactAnswer;
using Numora::Learning::FactSet;
using Numora::Learning::InputKind;
using Numora::Learning::LearnerModel;
using Numora::Learning::Millis;
using Numora::Learning::PathProgress;
using Numora::Learning::PlacementCheck;
using Numora::Learning::SessionPlan;
using Numora::Learning::TrainingPath;

constexpr Millis DAY = 86'400'000;
constexpr Millis START = 1'798'000'000'000;

FactAnswer Answer(const Fact& _fact, Millis _at, bool _right, double _seconds)
{
    FactAnswer answer;
    answer.fact = _fact;
    answer.at = _at;
    answer.right = _right;
    answer.seconds = _seconds;
    answer.limitSeconds = 10.0;
    answer.input = InputKind::TYPED;
    return answer;
}

// One session played by a player who misses every fact of _missed and answers the rest
// right in 1.5 s; returns the facts asked, in order.
std::vector<Fact> Play(LearnerModel& _model, const std::vector<Fact>& _stage, const std::vector<Fact>& _review,
                       Millis _at, Engine::Random& _random, bool (*_missed)(const Fact&))
{
    SessionPlan plan(_model, _stage, _review, _at, _random);
    std::vector<Fact> asked;
    while (!plan.IsFinished()) {
        const Fact fact = plan.Next();
        asked.push_back(fact);
        _at += 5'000;
        const bool right = !_missed(fact);
        _model.Learn(Answer(fact, _at, right, right ? 1.5 : 6.0));
        plan.Answered(right, _at);
    }
    return asked;
}

TEST(SessionPlanTest, MissedFactsReturnWithinAFewTasksAndNoFactComesTwiceInARow)
{
    const auto stage = FactSet::Parse("m3,4")->Facts();
    LearnerModel model;
    Engine::Random random(7);
    std::map<Fact, int> seen;
    Millis at = START;
    auto threes = [](const Fact& _fact) { return _fact.left == 3 && _fact.right <= 5; };
    std::vector<Fact> all;
    for (int day = 0; day < 5; ++day, at += DAY) {
        const auto asked = Play(model, stage, {}, at, random, threes);
        ASSERT_EQ(asked.size(), 20u);
        for (std::size_t i = 0; i < asked.size(); ++i) {
            if (i > 0) {
                EXPECT_NE(asked[i], asked[i - 1]) << "task " << i << " of day " << day;
            }
            if (threes(asked[i]) && i + 5 < asked.size()) {
                bool back = false;
                for (std::size_t j = i + 2; j <= i + 4; ++j) {
                    back = back || asked[j] == asked[i];
                }
                EXPECT_TRUE(back) << asked[i].Text() << " missed at task " << i << " of day " << day;
            }
            ++seen[asked[i]];
        }
        all.insert(all.end(), asked.begin(), asked.end());
    }
    // The missed group comes back far more often per fact than the rest.
    double missedAnswers = 0.0, missedFacts = 0.0, otherAnswers = 0.0, otherFacts = 0.0;
    for (const auto& [fact, count] : seen) {
        (threes(fact) ? missedAnswers : otherAnswers) += count;
        (threes(fact) ? missedFacts : otherFacts) += 1.0;
    }
    ASSERT_GT(missedFacts, 0.0);
    EXPECT_GT(missedAnswers / missedFacts, 2.0 * otherAnswers / otherFacts);
}

TEST(SessionPlanTest, ASeededSessionRepeatsAndTheCountdownShrinksAsAFactGetsFast)
{
    const auto stage = FactSet::Parse("a10")->Facts();
    auto never = [](const Fact&) { return false; };
    LearnerModel first;
    LearnerModel second;
    Engine::Random a(11);
    Engine::Random b(11);
    EXPECT_EQ(Play(first, stage, {}, START, a, never), Play(second, stage, {}, START, b, never));

    LearnerModel model;
    Engine::Random random(3);
    const Fact fact{Operation::ADDITION, 3, 4};
    SessionPlan fresh(model, {fact}, {}, START, random);
    EXPECT_DOUBLE_EQ(fresh.CountdownSeconds(fact), 10.0);
    for (int i = 0; i < 6; ++i) {
        model.Learn(Answer(fact, START + i * DAY, true, 1.0));
    }
    SessionPlan later(model, {fact}, {}, START + 6 * DAY, random);
    EXPECT_DOUBLE_EQ(later.CountdownSeconds(fact), 3.0);
}

TEST(SessionPlanTest, DueReviewsComeBeforeWhatIsStillFresh)
{
    // 2 + 1 was last answered a month ago, 2 + 2 an hour ago: only the first is due.
    LearnerModel model;
    const Fact old{Operation::ADDITION, 2, 1};
    const Fact fresh{Operation::ADDITION, 2, 2};
    const Millis now = START + 30 * DAY;
    for (int i = 0; i < 3; ++i) {
        model.Learn(Answer(old, START + i * 60'000, true, 1.5));
    }
    for (int day = 0; day < 12; ++day) {
        model.Learn(Answer(fresh, now - (12 - day) * DAY + DAY - 3'600'000, true, 1.0));
    }
    Engine::Random random(5);
    SessionPlan plan(model, {}, {fresh, old}, now, random);
    EXPECT_EQ(plan.DueCount(), 1);
    EXPECT_EQ(plan.Next(), old);
    // Answered right, it waits for another day however weak it still is; with nothing left
    // due the session ends after its few least tasks.
    model.Learn(Answer(old, now + 5'000, true, 6.0));
    plan.Answered(true, now + 5'000);
    EXPECT_EQ(plan.DueCount(), 0);
    while (!plan.IsFinished()) {
        (void)plan.Next();
        plan.Answered(true, now + 10'000);
    }
    EXPECT_EQ(plan.Asked(), SessionPlan::Config{}.minTasks);
    EXPECT_THROW((void)plan.Next(), std::logic_error);
    EXPECT_THROW(SessionPlan(model, {}, {}, now, random), std::invalid_argument);
}

TEST(TrainingPathTest, StagesHoldOnlyNewFactsAndOpenOneAfterAnother)
{
    const TrainingPath& path = TrainingPath::Standard();
    ASSERT_GE(path.StageCount(), 6u);
    EXPECT_EQ(path.StageAt(0).code, "a10");
    EXPECT_EQ(path.StageAt(0).facts.size(), 45u);
    // × by 3, 4 leaves out 3 × 2 and 4 × 5, which × by 2, 5, 10 already holds.
    const auto& threeFour = path.StageAt(4).facts;
    EXPECT_EQ(std::count(threeFour.begin(), threeFour.end(), Fact{Operation::MULTIPLICATION, 3, 2}), 0);
    EXPECT_EQ(std::count(threeFour.begin(), threeFour.end(), Fact{Operation::MULTIPLICATION, 3, 7}), 1);
    EXPECT_THROW((void)path.StageAt(path.StageCount()), std::out_of_range);

    const TrainingPath small({*FactSet::Parse("a3"), *FactSet::Parse("s3")});
    LearnerModel model;
    PathProgress progress(small);
    progress.Update(model, START);
    EXPECT_EQ(progress.CurrentStage(), 0u);
    Millis at = START;
    for (int day = 0; day < 10; ++day, at += DAY) {
        for (const Fact& fact : small.StageAt(0).facts) {
            model.Learn(Answer(fact, at, true, 1.0));
        }
    }
    progress.Update(model, at);
    EXPECT_EQ(progress.CurrentStage(), 1u);
    EXPECT_EQ(progress.ReviewFacts(), small.StageAt(0).facts);
    EXPECT_DOUBLE_EQ(TrainingPath::Progress(small.StageAt(0), model, at), 1.0);
    EXPECT_DOUBLE_EQ(TrainingPath::Progress(small.StageAt(1), model, at), 0.0);
}

TEST(TrainingPathTest, APlacementCheckSpansTheStageAndPassesOnlyWhenAllIsFastAndRight)
{
    const auto& stage = TrainingPath::Standard().StageAt(0);
    Engine::Random random(9);
    PlacementCheck check(stage, random);
    ASSERT_EQ(check.Questions().size(), PlacementCheck::QUESTIONS);
    // The first question is from the first eighth, the last from the last.
    EXPECT_LE(check.Questions().front().left + check.Questions().front().right, 4);
    EXPECT_GE(check.Questions().back().left + check.Questions().back().right, 9);
    for (std::size_t i = 0; i < PlacementCheck::QUESTIONS; ++i) {
        check.Record(true, 2.0);
    }
    EXPECT_TRUE(check.IsPassed());
    EXPECT_THROW(check.Record(true, 1.0), std::logic_error);

    PlacementCheck slow(stage, random);
    slow.Record(true, 3.5);
    EXPECT_TRUE(slow.HasFailed());
    while (!slow.IsDone()) {
        slow.Record(true, 1.0);
    }
    EXPECT_FALSE(slow.IsPassed());
}

// Stage after stage: a passed check opens the next one's, the first miss or slow answer
// ends the placement on that stage; a player who knows everything is placed past the end.
TEST(TrainingPathTest, APlacementPassesStagesUntilTheFirstCheckFails)
{
    const TrainingPath& path = TrainingPath::Standard();
    struct Case {
        int rightBeforeMiss; // then one slow right answer
        std::size_t placed;
    };
    for (const Case c : {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{20, 2}}) {
        SCOPED_TRACE(c.rightBeforeMiss);
        Engine::Random random(4);
        Numora::Learning::PathPlacement placement(path, 0, random);
        for (int i = 0; i < c.rightBeforeMiss; ++i) {
            const Fact question = placement.Question();
            EXPECT_TRUE(path.StageAt(static_cast<std::size_t>(i) / PlacementCheck::QUESTIONS).set.Contains(question))
                << question.Text();
            placement.Record(true, 1.5);
        }
        placement.Record(true, 3.2);
        EXPECT_TRUE(placement.IsDone());
        EXPECT_EQ(placement.PlacedStage(), c.placed);
        EXPECT_THROW(placement.Question(), std::logic_error);
    }
    Engine::Random random(4);
    Numora::Learning::PathPlacement expert(path, path.StageCount() - 1, random);
    while (!expert.IsDone()) {
        expert.Record(true, 1.0);
    }
    EXPECT_EQ(expert.PlacedStage(), path.StageCount());
    EXPECT_EQ(expert.Asked(), static_cast<int>(PlacementCheck::QUESTIONS));
}

} // namespace
