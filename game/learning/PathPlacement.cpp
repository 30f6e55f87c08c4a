// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/learning/PathPlacement.h"

#include <stdexcept>

namespace Numora::Learning {

PathPlacement::PathPlacement(const TrainingPath& _path, std::size_t _firstStage, Engine::Random& _random)
    : path(&_path), random(&_random), stage(_firstStage)
{
    if (_firstStage > _path.StageCount()) {
        throw std::out_of_range("A placement starts on a stage of the path");
    }
    Open();
}

void PathPlacement::Open()
{
    check.reset();
    question = 0;
    // A stage without facts passes at once.
    while (stage < path->StageCount()) {
        PlacementCheck next(path->StageAt(stage), *random);
        if (!next.Questions().empty()) {
            check.emplace(std::move(next));
            return;
        }
        ++stage;
    }
}

Fact PathPlacement::Question() const
{
    if (!check) {
        throw std::logic_error("The placement is done: it has no question to ask");
    }
    return check->Questions()[question];
}

void PathPlacement::Record(bool _right, double _seconds)
{
    if (!check) {
        throw std::logic_error("The placement is done: an answer came after its last question");
    }
    check->Record(_right, _seconds);
    ++asked;
    ++question;
    if (check->HasFailed()) {
        check.reset();
        return;
    }
    if (check->IsPassed()) {
        ++stage;
        Open();
    }
}

} // namespace Numora::Learning
