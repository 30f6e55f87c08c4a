// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/training/TrainingFocus.h"

#include "game/ui/training/TrainingSets.h"

#include <stdexcept>
#include <utility>

namespace Numora::UIControllers::Training {

void TrainingFocus::Choose(Learning::FactSet _set, std::string _name)
{
    if (_set.Facts().empty()) {
        throw std::invalid_argument("A training set needs at least one fact: \"" + _set.Format() + "\" has none");
    }
    chosen = Chosen{std::move(_set), std::move(_name)};
}

std::string TrainingFocus::Label(std::string (*_text)(const std::string& _key)) const
{
    if (!chosen) {
        return {};
    }
    return chosen->name.empty() ? SetLabel(chosen->set, _text) : chosen->name;
}

TrainingFocus& TrainingFocus::OfGame()
{
    static TrainingFocus focus;
    return focus;
}

} // namespace Numora::UIControllers::Training
