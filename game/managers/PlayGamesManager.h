// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/SharedManager.h"
#include "game/data/StatsData.h"
#include "game/data/StatsType.h"

#include <functional>
#include <map>
#include <string>

namespace Numora::Managers {

// Connects the game to the phone's game services: signs the player in, sends each mode's
// pending score to that mode's leaderboard and opens the leaderboard screen.
//
// A score goes out once: a record's ReportScores is pending until a report of it
// succeeds, which clears it (whatever it holds by then). A failed report leaves it
// pending for the next sign-in. Every sign-in, successful or not, stores the answer in
// the player record, sends "GPG_EV_SignIn" and reports every pending score. Completions
// arrive on a later frame, on the main thread.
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
    // Reports the record's pending score when signed in; otherwise nothing.
    void RegisterStatsIfAuth(Data::StatsData& _statsData);

private:
    void OnSignedIn(bool _success, const ResultAction& _resultAction);
    void RegisterStats(Data::StatsData& _statsData);
    void RegisterAllStats();
};

} // namespace Numora::Managers
