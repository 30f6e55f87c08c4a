// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/scores/ResultCommit.h"

#include "game/data/StatsData.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/sound/SoundCues.h"
#include "game/ui/scores/ScoresUIE.h"

#include <stdexcept>

namespace Numora::UIElements::Scores {

void CommitResult(ScoresUIE& _scores, Data::StatsData& _statsData)
{
    Sound::SoundCues::Play(Sound::SoundCues::RESULT);
    _scores.SetStatsData(_statsData);
    Managers::GameInfo::CheckBestScores(_statsData);
    Managers::PlayGamesManager* playGames = Managers::PlayGamesManager::Instance();
    if (playGames == nullptr) {
        throw std::logic_error("A result popup needs the PlayGamesManager registered");
    }
    playGames->RegisterResult(_statsData);
    Managers::GameInfo::Save();
}

} // namespace Numora::UIElements::Scores
