// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/ui/ModeResultPopup.h"

namespace Numora::Data {
class StatsData;
}

namespace Numora::UIControllers::Marathon {

// This popup's own numbering, not the quiz popup's.
enum class ResultChoice { RESTART = 0, END = 1 };

// Closes a completed marathon: shows the run's score (with the best tip when it beat the
// stored best), commits the best score, reports it to the leaderboard when signed in,
// and offers Restart or End. The choice goes out through GetResultEvent() right after
// the hide animation has started. A tap outside the dialog does nothing; a back press
// counts as End.
class ResultPopup : public UIElements::ModeResultPopup<ResultChoice> {
public:
    using Result = ResultChoice;

    ResultPopup();

    // How many tasks the run did, for the line under the score; set before Show.
    void SetTasksDone(int _tasksDone) { tasksDone = _tasksDone; }

    using ModeResultPopup::Show;
    // Opens the popup for a finished run; _statsData is the MARATHON record.
    void Show(Data::StatsData& _statsData);

private:
    int tasksDone = 0;
};

} // namespace Numora::UIControllers::Marathon
