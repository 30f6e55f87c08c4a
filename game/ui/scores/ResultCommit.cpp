// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/scores/ResultCommit.h"

#include "game/data/StatsData.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/screens/ModeDependencies.h"
#include "game/sound/SoundCues.h"
#include "game/ui/scores/ScoresUIE.h"

#include <stdexcept>

namespace Numora::UIElements::Scores {

void CommitResult(ScoresUIE& _scores, Data::StatsData& _statsData, Data::Pace _pace, ModeRecords& _records)
{
    Sound::SoundCues::Play(Sound::SoundCues::RESULT);
    _scores.SetStatsData(_statsData);
    if (_pace == Data::Pace::NORMAL) {
        _records.CommitBest({&_statsData});
        return;
    }
    _records.KeepBest(_statsData, false);
}

void CommitBest(std::initializer_list<Data::StatsData*> _records)
{
    for (Data::StatsData* record : _records) {
        Managers::GameInfo::CheckBestScores(*record);
    }
    for (Data::StatsData* record : _records) {
        Managers::PlayGamesManager::Instance().RegisterResult(*record);
    }
    Managers::GameInfo::Save();
}

} // namespace Numora::UIElements::Scores
