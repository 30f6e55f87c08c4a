// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/Pace.h"

#include <initializer_list>

namespace Numora {
class ModeRecords;
}

namespace Numora::Data {
class StatsData;
}

namespace Numora::UIElements::Scores {

class ScoresUIE;

// The step every mode's result popup takes as it opens: the result cue, the counter on the
// run's record (before the best-score check, so that its tip marks a run that has just set
// a best), a new best kept and sent to the leaderboards when signed in, and the record
// saved at once, so that the best shown now outlives a crash before the next pause. A run
// at another pace than normal raises its pace's own best (_statsData is that pace's
// record) and is sent to no leaderboard.
void CommitResult(ScoresUIE& _scores, Data::StatsData& _statsData, Data::Pace _pace, ModeRecords& _records);

// The best-score commit of a game's end: each record's best raised when its score is
// further from zero, each sent to the leaderboards when signed in, then one save.
void CommitBest(std::initializer_list<Data::StatsData*> _records);

} // namespace Numora::UIElements::Scores
