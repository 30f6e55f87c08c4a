// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace Numora::UIControllers::Training {

// What moved in one session, for the end card and the end event.
struct TrainingSummary {
    int asked = 0;
    int right = 0;
    // Facts predicted right within 3 s at 0.9 or more (typed), after the session and the
    // change the session made to that count.
    int mastered = 0;
    int masteredGain = 0;
    // Facts answered at some time that will be below that by this time tomorrow.
    int dueTomorrow = 0;
    // The current stage of the path (1 for the first) and the share of mastered facts of what
    // the session trained (that stage, or the chosen set), 0 to 1.
    int stage = 1;
    double stageProgress = 0.0;
    // A session on a chosen set: its name for people and its code; both empty on the path.
    std::string setLabel;
    std::string setCode;
    // The session began with a placement: stage is where it placed the player.
    bool placed = false;
    int streakDays = 0;
};

} // namespace Numora::UIControllers::Training
