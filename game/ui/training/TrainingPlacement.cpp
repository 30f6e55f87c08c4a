// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/training/TrainingPlacement.h"

#include "engine/store/PreferenceStore.h"

#include <algorithm>

namespace Numora::UIControllers::Training {

using Learning::TrainingPath;

bool TrainingPlacement::IsDone(const Engine::PreferenceStore& _prefs) { return _prefs.GetInt(DONE_KEY, 0) != 0; }

std::size_t TrainingPlacement::PlacedStages(const Engine::PreferenceStore& _prefs)
{
    // A damaged or foreign value places nobody beyond the path.
    const int stored = _prefs.GetInt(PLACED_KEY, 0);
    return std::min(static_cast<std::size_t>(std::max(stored, 0)), TrainingPath::Standard().StageCount());
}

void TrainingPlacement::Record(Engine::PreferenceStore& _prefs, std::size_t _stage)
{
    _prefs.SetInt(DONE_KEY, 1);
    _prefs.SetInt(PLACED_KEY, static_cast<int>(std::max(PlacedStages(_prefs), _stage)));
    _prefs.Save();
}

Learning::PathProgress TrainingPlacement::ProgressOf(const Learning::LearnerModel& _model, Learning::Millis _now,
                                                     const Engine::PreferenceStore& _prefs)
{
    Learning::PathProgress progress(TrainingPath::Standard());
    const std::size_t placed = PlacedStages(_prefs);
    for (std::size_t stage = 0; stage < placed; ++stage) {
        progress.MarkPassed(stage);
    }
    progress.Update(_model, _now);
    return progress;
}

} // namespace Numora::UIControllers::Training
