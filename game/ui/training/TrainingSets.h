// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/learning/FactSet.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class PreferenceStore;
}

namespace Numora::UIControllers::Training {

// The player's saved training sets: up to MAX_SETS, the newest first. They live in the
// preference store under KEY, as their codes joined by spaces ("m3,9 a20c/s20c"): plain, not
// in the digest-checked record, since a set is a choice and not a result to protect. A code
// that no longer parses or holds no fact is left out when read, so a damaged entry costs
// that set and nothing else.
class TrainingSets {
public:
    static constexpr const char* KEY = "TRAINING_SETS";
    static constexpr std::size_t MAX_SETS = 4;

    static TrainingSets FromText(std::string_view _text);
    std::string ToText() const;
    static TrainingSets Read(const Engine::PreferenceStore& _prefs);
    // Writes the list and saves the store; false (with the store's own notice) when the save failed.
    bool Write(Engine::PreferenceStore& _prefs) const;

    // To the front; an equal set already kept moves there; beyond MAX_SETS the oldest goes.
    void Add(const Learning::FactSet& _set);
    const std::vector<Learning::FactSet>& Sets() const { return sets; }

private:
    std::vector<Learning::FactSet> sets;
};

// A set for people in the player's language: "× by 3, 9, + within 20 across ten".
// _text reads a line of the string table.
std::string SetLabel(const Learning::FactSet& _set, std::string (*_text)(const std::string& _key));

} // namespace Numora::UIControllers::Training
