// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/managers/PlayGamesManager.h"

#include "engine/ui/Toast.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"

#include "engine/services/Services.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"

#include <algorithm>
#include <string_view>

#ifndef NUMORA_BOARD_QUIZ
#error "The leaderboard identifiers are build settings (cmake/Settings.cmake)"
#endif
// Sign-in and score reports run through callbacks from the game-services client. LogIn hands the
// client a completion that calls OnSignedIn, which stores the answer, sends the event and reports
// pending scores before the caller's action runs. That pass and RegisterStatsIfAuth both end in
// RegisterStats, which clears a record only in its success callback. The player record must be
// loaded before a sign-in completes, since GameInfo's static members throw until then.
static_assert(std::string_view(NUMORA_BOARD_QUIZ).size() == 18 &&
                  std::string_view(NUMORA_BOARD_PRACTICE).size() == 18 &&
                  std::string_view(NUMORA_BOARD_PRACTICE_ANTIRECORD).size() == 18 &&
                  std::string_view(NUMORA_BOARD_MARATHON).size() == 18,
              "a leaderboard identifier has 18 characters");

namespace Numora::Managers {

namespace {
Engine::GameServices& Client() { return Engine::Services::Current().Games(); }
} // namespace

const std::map<Data::StatsType, std::string>& PlayGamesManager::Boards()
{
    // Built on the first call and shared afterwards. RegisterStats looks boards up with at(),
    // which throws std::out_of_range for a type without an entry, so a new score record type needs
    // a line here.
    static const std::map<Data::StatsType, std::string> boards = {
        {Data::StatsType::QUIZ, NUMORA_BOARD_QUIZ},
        {Data::StatsType::PRACTICE, NUMORA_BOARD_PRACTICE},
        {Data::StatsType::PRACTICE_ANTIRECORD, NUMORA_BOARD_PRACTICE_ANTIRECORD},
        {Data::StatsType::MARATHON, NUMORA_BOARD_MARATHON},
    };
    return boards;
}

bool PlayGamesManager::IsAuthenticated() const { return Client().IsSignedIn(); }

void PlayGamesManager::PreparePlatform() { Client().Activate(); }

void PlayGamesManager::LogIn(ResultAction _resultAction)
{
    // The completion outlives this call, so the action is moved into it; it also captures this, so
    // the manager must still exist when the sign-in ends.
    Client().SignIn([this, resultAction = std::move(_resultAction)](bool _success) {
        OnSignedIn(_success, resultAction);
    });
}

void PlayGamesManager::InitManager()
{
    SharedManager::InitManager();
    retryHook = Engine::Runtime::Current().AddPostFrameHook([this] { RetryWhenDue(); });
}

std::optional<double> PlayGamesManager::RetryIn() const
{
    if (!retryAt) {
        return std::nullopt;
    }
    return std::max(0.0, *retryAt - Engine::Runtime::Current().GetTime().UnscaledTime());
}

void PlayGamesManager::ScheduleRetry(bool _unreachable)
{
    // A player with no name on the server yet is asked at the next result or Leaderboards
    // press, not by a popup out of nowhere.
    if (!_unreachable || !Client().CanSignInQuietly()) {
        retryAt.reset();
        retryDelay = FIRST_RETRY_SECONDS;
        return;
    }
    retryAt = Engine::Runtime::Current().GetTime().UnscaledTime() + retryDelay;
    retryDelay = std::min(retryDelay * 2.0, LAST_RETRY_SECONDS);
}

void PlayGamesManager::RetryWhenDue()
{
    const std::optional<double> wait = RetryIn();
    if (!wait) {
        return;
    }
    if (*wait > 0.0) {
        // The window sleeps while nothing moves; the try must still come.
        Engine::Runtime::Current().RequestFrame(*wait);
        return;
    }
    retryAt.reset();
    if (!IsAuthenticated()) {
        LogIn();
    }
}

void PlayGamesManager::OnSignedIn(bool _success, const ResultAction& _resultAction)
{
    const bool unreachable = !_success && Client().LastSignInUnreachable();
    if (!unreachable) {
        // A server that could not be asked gave no answer of the player's.
        GameInfo::RegisterSocialAnswer(_success ? Data::UserSocialAnswer::YES : Data::UserSocialAnswer::NO);
    }
    ScheduleRetry(unreachable);
    AnalyticsManager::SendEvent("GPG_EV_SignIn",
                                AnalyticsManager::EmptyDictionary().Set("Result", _success ? "True" : "False"));
    // Even after a failure: those reports fail and the scores stay pending.
    RegisterAllStats();
    if (_resultAction) {
        _resultAction(_success);
    }
}

void PlayGamesManager::ShowLeaderboards()
{
    if (IsAuthenticated()) {
        Client().ShowLeaderboards();
        return;
    }
    // A successful sign-in opens the screen through the client directly, so this path cannot start
    // another sign-in.
    LogIn([](bool _success) {
        if (_success) {
            Client().ShowLeaderboards();
            return;
        }
        // Nothing else would show that the press did anything.
        Engine::Toast::Show(Groundwork::Managers::Localization::String(ResLocaleKeys::Toast_BoardsOffline));
    });
}

bool PlayGamesManager::IsBoardRecord(const Data::StatsData& _statsData)
{
    // Only the player record's own records, the normal pace's, have boards: a record kept
    // for another pace never goes out, whoever asks.
    for (const Data::StatsData& record : GameInfo::StatsDataRead()) {
        if (&record == &_statsData) {
            return true;
        }
    }
    return false;
}

void PlayGamesManager::RegisterStatsIfAuth(Data::StatsData& _statsData)
{
    if (IsAuthenticated()) {
        RegisterStats(_statsData);
    }
}

void PlayGamesManager::RegisterResult(Data::StatsData& _statsData)
{
    _statsData.KeepForReport();
    RegisterStatsIfAuth(_statsData);
}

void PlayGamesManager::RegisterStats(Data::StatsData& _statsData)
{
    const std::int32_t pending = _statsData.ReportScores();
    if (pending == 0 || !IsBoardRecord(_statsData)) {
        return;
    }
    // The record lives as long as the player record, that is, for the whole run.
    Client().ReportScore(Boards().at(_statsData.StatsType()), static_cast<std::int64_t>(pending),
                         [&_statsData, pending](bool _success) {
                             if (_success) {
                                 _statsData.ClearReported(pending);
                             }
                         });
}

void PlayGamesManager::RegisterAllStats()
{
    // Iterates by reference because RegisterStats keeps the address for its callback; a copy would
    // be gone by then and the stored record would never be cleared.
    for (Data::StatsData& statsData : GameInfo::StatsDataRead()) {
        RegisterStats(statsData);
    }
}

} // namespace Numora::Managers
