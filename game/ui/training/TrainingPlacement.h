// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/learning/LearnerModel.h"
#include "game/learning/TrainingPath.h"

#include <cstddef>

namespace Engine {
class PreferenceStore;
}

namespace Numora::UIControllers::Training {

// What Training keeps of placement (PathPlacement.h), in the preference store: plain
// entries, not in the digest-checked record, since they are a starting point and not a
// result. The game's first Training session on the path is a placement (and so is the
// next one after the player asks for it in the set picker): its first tasks are the checks,
// from the stage reached, and the rest of the session trains the stage it placed the player
// on. The stages before that one stay passed from then on.
class TrainingPlacement {
public:
    // How many stages from the first the player has passed by placement.
    static constexpr const char* PLACED_KEY = "TRAINING_PLACED_STAGES";
    // Set once the first placement has started: the first session places, later ones do not.
    static constexpr const char* DONE_KEY = "TRAINING_PLACEMENT_DONE";

    static bool IsDone(const Engine::PreferenceStore& _prefs);
    static std::size_t PlacedStages(const Engine::PreferenceStore& _prefs);
    // Records a placement on _stage (it never moves the player back) and that one has run.
    static void Record(Engine::PreferenceStore& _prefs, std::size_t _stage);

    // The player's progress along the standard path: the stages passed by placement, then
    // those the model passes now.
    static Learning::PathProgress ProgressOf(const Learning::LearnerModel& _model, Learning::Millis _now,
                                             const Engine::PreferenceStore& _prefs);
};

} // namespace Numora::UIControllers::Training
