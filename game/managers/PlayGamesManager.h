// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Subscription.h"
#include "framework/SharedManager.h"
#include "game/data/StatsData.h"
#include "game/data/StatsType.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Numora::Managers {

// Connects the game to the phone's game services: signs the player in, sends each mode's
// pending score to that mode's leaderboard and opens the leaderboard screen.
//
// A record's ReportScores is its best unreported result (see StatsData): each game's
// result is kept pending (RegisterResult) and goes out once a report of it succeeds. A
// failed report leaves it pending for the next sign-in. Every sign-in, successful or not,
// sends "GPG_EV_SignIn" and reports every pending score. Its answer is stored in the
// player record, except when the leaderboard server could not be reached: that is no
// answer of the player's, so nothing is stored (the next start signs in again) and, when
// the sign-in asks the player nothing (the server's token is kept), it is tried again
// while the game runs, after 30 s, then twice as long each time up to 15 min.
// Completions arrive on a later frame, on the main thread.
class PlayGamesManager final : public Groundwork::Managers::SharedManager<PlayGamesManager> {
public:
    static constexpr const char* LOG_KEY = "PlayGamesManager";

    using ResultAction = std::function<void(bool _success)>;

    // One leaderboard per score record; the identifiers are build settings.
    static const std::map<Data::StatsType, std::string>& Boards();

    // Whether the game-services client has the local player signed in.
    bool IsAuthenticated() const;

    // Activates the game-services client; once, by the start-up, after analytics.
    void PreparePlatform();
    // Starts a sign-in; its completion runs the sign-in steps, then _resultAction.
    void LogIn(ResultAction _resultAction = {});
    // Opens the leaderboard screen, signing in first when needed (and not at all when
    // that sign-in fails).
    void ShowLeaderboards();
    // Reports the record's pending score when signed in; otherwise nothing. Only the
    // player record's own records (the normal pace's) are ever reported (IsBoardRecord).
    void RegisterStatsIfAuth(Data::StatsData& _statsData);
    // A game's result: kept pending when it beats what is, then reported when signed in.
    void RegisterResult(Data::StatsData& _statsData);
    // Whether _statsData is one of the player record's, which have leaderboards; the
    // records of the other paces (GameInfo::PacedStats) are not.
    static bool IsBoardRecord(const Data::StatsData& _statsData);

    void InitManager() override;

    static constexpr double FIRST_RETRY_SECONDS = 30.0;
    static constexpr double LAST_RETRY_SECONDS = 900.0;
    // Unscaled seconds from now until the next sign-in try after an unreachable server.
    std::optional<double> RetryIn() const;

private:
    void OnSignedIn(bool _success, const ResultAction& _resultAction);
    void RegisterStats(Data::StatsData& _statsData);
    void RegisterAllStats();
    void ScheduleRetry(bool _unreachable);
    void RetryWhenDue();

    Engine::Subscription retryHook;
    std::optional<double> retryAt; // unscaled game time
    double retryDelay = FIRST_RETRY_SECONDS;
};

} // namespace Numora::Managers
