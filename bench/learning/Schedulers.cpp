// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/learning/Schedulers.h"

#include <algorithm>

namespace Numora::Bench {

namespace {

constexpr Learning::Millis MS_PER_DAY = 86'400'000;
constexpr int LEITNER_NEW_PER_SESSION = 10;
constexpr double FLUENT = Learning::TrainingPath::FLUENT_SECONDS;

} // namespace

RandomScheduler::RandomScheduler(const Learning::TrainingPath& _path, std::uint64_t _seed, int _sessionTasks)
    : path(&_path), random(_seed), sessionTasks(_sessionTasks)
{
    for (const auto& stagePath : path->Stages()) {
        all.insert(all.end(), stagePath.facts.begin(), stagePath.facts.end());
    }
}

const std::vector<Learning::Fact>& RandomScheduler::Pool() const
{
    return stage < path->StageCount() ? path->StageAt(stage).facts : all;
}

void RandomScheduler::StartSession(Learning::Millis) { asked = 0; }

Learning::Fact RandomScheduler::Next()
{
    ++asked;
    const auto& pool = Pool();
    return pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
}

void RandomScheduler::Answered(const Learning::Fact& _fact, bool _right, double _seconds, Learning::Millis)
{
    lastFluent[_fact] = _right && _seconds <= FLUENT;
    while (stage < path->StageCount()) {
        for (const auto& fact : path->StageAt(stage).facts) {
            const auto it = lastFluent.find(fact);
            if (it == lastFluent.end() || !it->second) {
                return;
            }
        }
        ++stage;
    }
}

LeitnerScheduler::LeitnerScheduler(const Learning::TrainingPath& _path, int _sessionTasks) : sessionTasks(_sessionTasks)
{
    for (const auto& stage : _path.Stages()) {
        fresh.insert(fresh.end(), stage.facts.begin(), stage.facts.end());
    }
}

void LeitnerScheduler::StartSession(Learning::Millis _now)
{
    today = _now / MS_PER_DAY;
    queue.clear();
    for (int box = 1; box <= 5; ++box) {
        for (const auto& [fact, card] : cards) {
            if (card.box == box && card.dueDay <= today && static_cast<int>(queue.size()) < sessionTasks) {
                queue.push_back(fact);
            }
        }
    }
    for (int added = 0; added < LEITNER_NEW_PER_SESSION && static_cast<int>(queue.size()) < sessionTasks &&
                        nextFresh < fresh.size();
         ++added) {
        cards[fresh[nextFresh]] = Card{1, today};
        queue.push_back(fresh[nextFresh++]);
    }
    // Asked from the back.
    std::reverse(queue.begin(), queue.end());
}

Learning::Fact LeitnerScheduler::Next()
{
    const Learning::Fact fact = queue.back();
    queue.pop_back();
    return fact;
}

void LeitnerScheduler::Answered(const Learning::Fact& _fact, bool _right, double _seconds, Learning::Millis)
{
    Card& card = cards[_fact];
    card.box = _right && _seconds <= FLUENT ? std::min(5, card.box + 1) : 1;
    card.dueDay = today + (std::int64_t{1} << (card.box - 1));
}

TrainingScheduler::TrainingScheduler(const Learning::TrainingPath& _path, std::uint64_t _seed, int _sessionTasks)
    : path(&_path), random(_seed), progress(_path), sessionTasks(_sessionTasks)
{
}

void TrainingScheduler::StartSession(Learning::Millis _now)
{
    progress.Update(model, _now);
    Learning::SessionPlan::Config config;
    config.tasks = sessionTasks;
    // As the game plans: the current stage's facts, then the later stages' as new ones.
    plan = std::make_unique<Learning::SessionPlan>(model, Learning::FactsFrom(*path, progress.CurrentStage()),
                                                   progress.ReviewFacts(), _now, random, config);
}

void TrainingScheduler::Answered(const Learning::Fact& _fact, bool _right, double _seconds, Learning::Millis _now)
{
    Learning::FactAnswer answer;
    answer.fact = _fact;
    answer.at = _now;
    answer.right = _right;
    answer.seconds = _seconds;
    answer.limitSeconds = plan->CountdownSeconds(_fact);
    answer.input = Learning::InputKind::CHOSEN;
    model.Learn(answer);
    plan->Answered(_right, _now);
}

double TrainingScheduler::Predict(const Learning::Fact& _fact, Learning::Millis _now) const
{
    return model.Predict(_fact, _now, plan->CountdownSeconds(_fact), Learning::InputKind::CHOSEN);
}

} // namespace Numora::Bench
