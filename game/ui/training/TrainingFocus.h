// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/learning/FactSet.h"

#include <optional>
#include <string>
#include <utility>

namespace Numora::UIControllers::Training {

// What Training's sessions train: the stage the player has reached on the path (the
// default), or a set of facts chosen elsewhere: a saved set, a cell of the fact map, a class
// assignment. TrainingUIC reads it each time it plans a session, so a choice made before
// Training opens (or before Again) is the next session's. Starting a session on a set from
// anywhere in the game:
//
//     TrainingFocus::OfGame().Choose(*Learning::FactSet::Parse("m3,9"), "Homework 3");
//     menu.OnTrainFocus(); // opens Training (or the player presses Training)
//
// The session then picks only that set's facts (those due, those at the edge of what the
// player knows and new ones of the set) and its end card names the set. The choice holds for
// every later session until ChoosePath or another Choose; it is not saved (a saved set
// lives in the player's list of sets, see SavedSets.h).
class TrainingFocus {
public:
    struct Chosen {
        Learning::FactSet set;
        // What the end card calls it; empty: the set's own description ("× by 3, 9").
        std::string name;
    };

    // Throws std::invalid_argument for a set without facts: a session needs one at least.
    void Choose(Learning::FactSet _set, std::string _name = {});
    void ChoosePath() { chosen.reset(); }
    // Back to the path, and the next session starts with a placement check from the stage
    // reached (TrainingPlacement.h); TakePlacement reads and clears the request.
    void AskPlacement()
    {
        chosen.reset();
        placementAsked = true;
    }
    bool TakePlacement() { return std::exchange(placementAsked, false); }
    // Nothing: the path.
    const std::optional<Chosen>& Current() const { return chosen; }
    // The set's name for people: its name, else its description in the player's language
    // (_text reads the string table); empty on the path.
    std::string Label(std::string (*_text)(const std::string& _key)) const;

    // The running game's choice.
    static TrainingFocus& OfGame();

private:
    std::optional<Chosen> chosen;
    bool placementAsked = false;
};

} // namespace Numora::UIControllers::Training
