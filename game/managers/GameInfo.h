// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/services/WallClock.h"
#include "framework/SharedManager.h"
#include "game/data/PacedRecords.h"
#include "game/data/UserData.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Numora::Managers {

// Owns the player's record for the life of the process and the rules that score a correct
// answer and raise a best score. The record is loaded once by LoadInfo from the
// digest-checked store (SecurePreferences); a missing or rejected record is replaced by
// defaults, which are saved at once. A record with members it cannot use keeps the rest
// (UserData::FromJson); whenever something stored is mended or replaced that way, a copy
// of the preference file goes aside first and a notice says so. It is written back only on OnAppDeactivate (pause,
// quit): changes made during play stay in memory until then.
//
// The static members act on Instance() and may be used only after LoadInfo; before it
// they throw std::logic_error. The scoring rules and CheckBestScores need no record.
class GameInfo final : public Groundwork::Managers::SharedManager<GameInfo> {
public:
    // Loads or creates the record, once. Needs an initialised SecurePreferences.
    void LoadInfo();

    // The record's score records in stored order: the list cannot change through it, the
    // records can (the leaderboards clear what they reported).
    static std::span<Data::StatsData> StatsDataRead();
    // The live record of that type, or nullptr when the list holds none.
    static Data::StatsData* GetStatsData(Data::StatsType _statsType);
    // The live record of _statsType for games at _pace (RELAXED or CALM; others throw):
    // kept apart from the player record, its best loaded with the record and saved with it.
    static Data::StatsData& PacedStats(Data::StatsType _statsType, Data::Pace _pace);
    static Data::LevelConfig& PracticeConfig();
    static Data::UserSocialAnswer SocialAnswer();
    static void RegisterSocialAnswer(Data::UserSocialAnswer _answer);
    static std::int32_t RunCount();
    static void IncrementStartApp();
    static Colors::ColorThemeType ColorThemeType();
    static void SetTheme(Colors::ColorThemeType _colorTheme);
    static std::int32_t BestQuizLevel();
    // Only a higher level is kept: the best level never decreases.
    static void SetBestQuizLevel(std::int32_t _level);
    static void RegisterStartGame();
    static void RegisterRevive();
    // One revive per game.
    static bool IsReviveAvailable();

    // Raises the best score when the score is further from zero (equal distance keeps it).
    static void CheckBestScores(Data::StatsData& _statsData);
    // _exprCount × (_tierId + 1) × 10.
    static std::int32_t CalculateScores(std::int32_t _exprCount, std::int32_t _tierId);
    // The base above plus up to twice the base for the share of the time limit beyond its
    // first 2 seconds still left, in single precision, the bonus truncated toward zero.
    static std::int32_t CalculateScoresByTime(std::int32_t _exprCount, std::int32_t _tierId, float _fullTime,
                                              float _remainingTime);

    // Writes the record (and the bests of the other paces, each its own entry) to the
    // store and the store to disk at once. The modes call it
    // right after a game commits its best scores.
    static void Save();

    // Saves the record (when one was loaded), then the base step.
    void OnAppDeactivate() override;

    // Where the defaults take the local time that picks their theme; the system clock
    // unless set (tests, automation).
    void SetClock(Engine::WallClock _clock) { clock = std::move(_clock); }

private:
    static GameInfo& Loaded();
    void SetDefaultsAndSave();
    void SaveUserData();

    void LoadPacedRecords();

    std::optional<Data::UserData> userData;
    Data::PacedRecords pacedRecords;
    std::span<Data::StatsData> statsDataRead;
    std::int32_t revivesUsed = 0;
    Engine::WallClock clock = Engine::SystemWallClock();
};

} // namespace Numora::Managers
