// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/Pace.h"
#include "game/data/StatsType.h"
#include "game/managers/AnalyticsParams.h"

#include <cstdint>
#include <string>

namespace Numora::Data {
class LevelConfig;
class StatsData;
} // namespace Numora::Data

namespace Numora {

// The player's record as a game mode uses it: its score records, the Practice settings,
// the count of games, and the best-score commit at the end of a game.
class ModeRecords {
public:
    virtual ~ModeRecords() = default;
    // The record of _type; throws std::logic_error when the player record has none.
    virtual Data::StatsData& Stats(Data::StatsType _type) = 0;
    // The record a game at _pace plays on: Stats(_type) at the normal pace; at RELAXED or
    // CALM one of that pace's own, apart from the player record (its best never reaches
    // the record, the menu's bests or the leaderboards). NO_CLOCK throws std::logic_error.
    virtual Data::StatsData& Stats(Data::StatsType _type, Data::Pace _pace) = 0;
    virtual Data::LevelConfig& PracticeConfig() = 0;
    virtual void RegisterStartGame() = 0;
    // Raises each record's best when its score is further from zero, sends each to the
    // leaderboards when the player is signed in, then saves the record at once (one save
    // for all of them), so that a best shown now outlives a crash.
    virtual void CommitBest(std::initializer_list<Data::StatsData*> _records) = 0;
    // Raises _record's best and saves, sending nothing to the leaderboards: a run left
    // with Back (kept pending for the boards when _pendingForBoards) or played at another
    // pace than normal.
    virtual void KeepBest(Data::StatsData& _record, bool _pendingForBoards) = 0;
    // The Quiz's best level reached, at normal pace.
    virtual void SetBestQuizLevel(int _segment) = 0;
};

// The points of a task.
class ModeScorer {
public:
    virtual ~ModeScorer() = default;
    virtual std::int32_t Scores(std::int32_t _exprCount, std::int32_t _tierId) const = 0;
    virtual std::int32_t ScoresByTime(std::int32_t _exprCount, std::int32_t _tierId, float _fullTime,
                                      float _remainingTime) const = 0;
};

// Where a mode's analytics events go.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const std::string& _eventName) = 0;
    virtual void Send(const std::string& _eventName, const Managers::AnalyticsParams& _params) = 0;
};

// What a mode controller uses besides its scene parts, handed to it when its area is
// built (so a test builds one mode with fakes). The references outlive the scene.
struct ModeDependencies {
    ModeRecords& records;
    const ModeScorer& scorer;
    AnalyticsSink& analytics;
    // A line of the string table by its key.
    std::string (*text)(const std::string& _key);

    // The running game's: the player record, scores and analytics of the game's managers.
    static const ModeDependencies& OfGame();
};

} // namespace Numora
