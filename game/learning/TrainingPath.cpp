// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/learning/TrainingPath.h"

#include <algorithm>
#include <stdexcept>

namespace Numora::Learning {

namespace {

constexpr const char* STANDARD_CODES[] = {"a10", "s10", "a20c/s20c", "m2,5,10", "m3,4", "m6-9",
                                          "d2,5,10", "d3,4", "d6-9", "a100c/s100c"};

} // namespace

const TrainingPath& TrainingPath::Standard()
{
    static const TrainingPath path = [] {
        std::vector<FactSet> sets;
        for (const char* code : STANDARD_CODES) {
            sets.push_back(*FactSet::Parse(code));
        }
        return TrainingPath(sets, true);
    }();
    return path;
}

TrainingPath::TrainingPath(const std::vector<FactSet>& _sets, bool _twoOperations)
{
    std::set<Fact> earlier;
    std::vector<FactSet::Part> allParts;
    std::vector<Fact> allFacts;
    for (const FactSet& set : _sets) {
        Stage stage{set.Format(), set, {}, 1};
        for (const Fact& fact : set.Facts()) {
            if (earlier.insert(fact).second) {
                stage.facts.push_back(fact);
            }
        }
        allParts.insert(allParts.end(), set.Parts().begin(), set.Parts().end());
        allFacts.insert(allFacts.end(), stage.facts.begin(), stage.facts.end());
        stages.push_back(std::move(stage));
    }
    if (_twoOperations) {
        FactSet all(std::move(allParts));
        stages.push_back({all.Format(), std::move(all), std::move(allFacts), 2});
    }
}

const TrainingPath::Stage& TrainingPath::StageAt(std::size_t _index) const
{
    if (_index >= stages.size()) {
        throw std::out_of_range("The path has " + std::to_string(stages.size()) + " stages, asked for stage " +
                                std::to_string(_index));
    }
    return stages[_index];
}

bool TrainingPath::IsPassed(const Stage& _stage, const LearnerModel& _model, Millis _now)
{
    for (const Fact& fact : _stage.facts) {
        if (_model.Predict(fact, _now, FLUENT_SECONDS, InputKind::TYPED) < PASS_RECALL) {
            return false;
        }
    }
    return true;
}

double TrainingPath::Progress(const Stage& _stage, const LearnerModel& _model, Millis _now)
{
    if (_stage.facts.empty()) {
        return 1.0;
    }
    std::size_t fluent = 0;
    for (const Fact& fact : _stage.facts) {
        if (_model.Predict(fact, _now, FLUENT_SECONDS, InputKind::TYPED) >= PASS_RECALL) {
            ++fluent;
        }
    }
    return static_cast<double>(fluent) / static_cast<double>(_stage.facts.size());
}

void PathProgress::Update(const LearnerModel& _model, Millis _now)
{
    for (std::size_t i = CurrentStage(); i < path->StageCount(); i = CurrentStage()) {
        if (!TrainingPath::IsPassed(path->StageAt(i), _model, _now)) {
            return;
        }
        passed.insert(i);
    }
}

void PathProgress::MarkPassed(std::size_t _stage)
{
    (void)path->StageAt(_stage); // throws for a stage the path does not have
    passed.insert(_stage);
}

std::size_t PathProgress::CurrentStage() const
{
    std::size_t stage = 0;
    while (stage < path->StageCount() && passed.contains(stage)) {
        ++stage;
    }
    return stage;
}

std::vector<Fact> PathProgress::ReviewFacts() const
{
    std::vector<Fact> facts;
    for (std::size_t stage : passed) {
        const auto& stageFacts = path->StageAt(stage).facts;
        facts.insert(facts.end(), stageFacts.begin(), stageFacts.end());
    }
    return facts;
}

PlacementCheck::PlacementCheck(const TrainingPath::Stage& _stage, Engine::Random& _random)
{
    // One fact out of each of equal slices of the stage, so the check spans it (a stage's
    // facts go from the smallest numbers up).
    const std::size_t size = _stage.facts.size();
    const std::size_t count = std::min(QUESTIONS, size);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t begin = i * size / count;
        const std::size_t end = (i + 1) * size / count;
        questions.push_back(_stage.facts[begin + static_cast<std::size_t>(_random.Range(0, static_cast<int>(end - begin)))]);
    }
}

void PlacementCheck::Record(bool _right, double _seconds)
{
    if (IsDone()) {
        throw std::logic_error("The placement check has no question left to answer");
    }
    ++answered;
    if (!_right || _seconds > TrainingPath::FLUENT_SECONDS) {
        ++failed;
    }
}

} // namespace Numora::Learning
