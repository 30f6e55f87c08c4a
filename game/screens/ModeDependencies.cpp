// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/ModeDependencies.h"

#include "framework/localization/Localization.h"
#include "game/data/StatsData.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/ui/scores/ResultCommit.h"

#include <stdexcept>
#include <string>

namespace Numora {

namespace {

using Managers::GameInfo;

// The game's managers behind the modes' interfaces; stateless, so one of each serves
// every runtime (each call finds the running runtime's managers).
class GameRecords final : public ModeRecords {
public:
    Data::StatsData& Stats(Data::StatsType _type) override
    {
        Data::StatsData* stats = GameInfo::GetStatsData(_type);
        if (stats == nullptr) {
            throw std::logic_error("The player record lacks the score record of mode record type "
                                   + std::to_string(static_cast<int>(_type)));
        }
        return *stats;
    }
    Data::StatsData& Stats(Data::StatsType _type, Data::Pace _pace) override
    {
        return _pace == Data::Pace::NORMAL ? Stats(_type) : GameInfo::PacedStats(_type, _pace);
    }
    Data::LevelConfig& PracticeConfig() override { return GameInfo::PracticeConfig(); }
    void RegisterStartGame() override { GameInfo::RegisterStartGame(); }
    void CommitBest(std::initializer_list<Data::StatsData*> _records) override { UIElements::Scores::CommitBest(_records); }
    void KeepBest(Data::StatsData& _record, bool _pendingForBoards) override
    {
        GameInfo::CheckBestScores(_record);
        if (_pendingForBoards) {
            _record.KeepForReport();
        }
        GameInfo::Save();
    }
    void SetBestQuizLevel(int _segment) override { GameInfo::SetBestQuizLevel(_segment); }
};

class GameScorer final : public ModeScorer {
public:
    std::int32_t Scores(std::int32_t _exprCount, std::int32_t _tierId) const override
    {
        return GameInfo::CalculateScores(_exprCount, _tierId);
    }
    std::int32_t ScoresByTime(std::int32_t _exprCount, std::int32_t _tierId, float _fullTime,
                              float _remainingTime) const override
    {
        return GameInfo::CalculateScoresByTime(_exprCount, _tierId, _fullTime, _remainingTime);
    }
};

class GameAnalytics final : public AnalyticsSink {
public:
    void Send(const std::string& _eventName) override { Managers::AnalyticsManager::SendEvent(_eventName); }
    void Send(const std::string& _eventName, const Managers::AnalyticsParams& _params) override
    {
        Managers::AnalyticsManager::SendEvent(_eventName, _params);
    }
};

std::string GameText(const std::string& _key) { return Groundwork::Managers::Localization::String(_key); }

} // namespace

const ModeDependencies& ModeDependencies::OfGame()
{
    static GameRecords records;
    static const GameScorer scorer;
    static GameAnalytics analytics;
    static const ModeDependencies game{records, scorer, analytics, &GameText};
    return game;
}

} // namespace Numora
