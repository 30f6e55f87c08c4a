// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Random.h"
#include "game/learning/FactSet.h"
#include "game/learning/LearnerModel.h"

#include <set>
#include <string>
#include <vector>

namespace Numora::Learning {

// The path from first facts to fluency: stages of fact sets, one after another. A stage
// holds the facts of its set that no earlier stage holds (× by 3, 4 leaves out 3 × 2,
// which × by 2 already trains). A stage is passed when every one of its facts is predicted
// right within 3 s at 0.9 or more (typed, so a lucky pick never passes a stage); the next
// one then opens. A passed stage stays passed: its facts come back as reviews.
class TrainingPath {
public:
    struct Stage {
        std::string code; // the stage's set as a code ("m3,4")
        FactSet set;
        std::vector<Fact> facts;
        // 1: each task is one fact. 2: the stage of tasks of two operations ((3 × 4) + 5),
        // which holds every fact of the stages before it and trains them together; each
        // task credits its facts as FactCredit.h says.
        int operations = 1;
    };

    static constexpr double PASS_RECALL = 0.9;
    static constexpr double FLUENT_SECONDS = 3.0;

    // The standard path: + within 10; - within 10; + and - within 20 across ten; × by 2, 5,
    // 10; × by 3, 4; × by 6-9; ÷ by the same three groups; two-digit + and - across ten;
    // last, tasks of two operations of the three tiers over all of these facts.
    static const TrainingPath& Standard();

    // One stage per set, in order; a set that adds no new fact is still a stage (an empty
    // one passes at once). _twoOperations adds the stage of two-operation tasks at the end.
    explicit TrainingPath(const std::vector<FactSet>& _sets, bool _twoOperations = false);

    std::size_t StageCount() const { return stages.size(); }
    const Stage& StageAt(std::size_t _index) const;
    const std::vector<Stage>& Stages() const { return stages; }

    // Every fact of the stage at 0.9 within 3 s at _now.
    static bool IsPassed(const Stage& _stage, const LearnerModel& _model, Millis _now);
    // The share of the stage's facts at 0.9 within 3 s: the stage's progress bar.
    static double Progress(const Stage& _stage, const LearnerModel& _model, Millis _now);

private:
    std::vector<Stage> stages;
};

// How far one player is along a path: the stages passed, by the rule or by placement.
class PathProgress {
public:
    explicit PathProgress(const TrainingPath& _path) : path(&_path) {}

    // Marks every stage that is passed now, in order, stopping at the first that is not.
    void Update(const LearnerModel& _model, Millis _now);
    void MarkPassed(std::size_t _stage);
    bool IsPassed(std::size_t _stage) const { return passed.contains(_stage); }
    // The first stage not passed; StageCount() when all are.
    std::size_t CurrentStage() const;
    // The facts of the stages passed so far, for review.
    std::vector<Fact> ReviewFacts() const;
    const std::set<std::size_t>& Passed() const { return passed; }

private:
    const TrainingPath* path;
    std::set<std::size_t> passed;
};

// The short check that lets a player who already knows a stage pass it without grinding:
// a few of its facts spread over the stage, each asked once; the stage is passed when every one is answered right within
// 3 s. A chosen answer passes eight questions by luck one time in 65 536.
class PlacementCheck {
public:
    static constexpr std::size_t QUESTIONS = 8;

    PlacementCheck(const TrainingPath::Stage& _stage, Engine::Random& _random);

    const std::vector<Fact>& Questions() const { return questions; }
    // The answer to the next question.
    void Record(bool _right, double _seconds);
    bool IsDone() const { return answered >= questions.size(); }
    bool IsPassed() const { return IsDone() && failed == 0; }
    // A check that has failed once cannot pass any more; it may stop early.
    bool HasFailed() const { return failed > 0; }

private:
    std::vector<Fact> questions;
    std::size_t answered = 0;
    std::size_t failed = 0;
};

} // namespace Numora::Learning
