// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Random.h"
#include "game/learning/TrainingPath.h"

#include <cstddef>
#include <optional>

namespace Numora::Learning {

// Places a player on the path with placement checks, stage after stage: from _firstStage,
// each stage's check (PlacementCheck: eight of its facts, each right within 3 s) passes the
// stage and moves on to the next one's; the first check that fails ends the placement (at
// its first miss or slow answer, so a player who does not know a stage meets one miss, not
// eight). The player is then placed on that stage: every stage before it counts as passed,
// whatever the model says of its facts yet; their facts come back as reviews.
//
// So a new player who knows + and - within 20 but not × by 2, 5, 10 answers 24 questions
// and starts on the fourth stage; a player who misses the first question starts on the first.
class PathPlacement {
public:
    PathPlacement(const TrainingPath& _path, std::size_t _firstStage, Engine::Random& _random);

    bool IsDone() const { return !check.has_value(); }
    // The question to ask now (std::logic_error when done).
    Fact Question() const;
    void Record(bool _right, double _seconds);
    // The first stage not passed by the checks so far (StageCount() when every one passed).
    std::size_t PlacedStage() const { return stage; }
    int Asked() const { return asked; }

private:
    void Open();

    const TrainingPath* path;
    Engine::Random* random;
    std::size_t stage;
    std::optional<PlacementCheck> check;
    std::size_t question = 0;
    int asked = 0;
};

} // namespace Numora::Learning
