// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/records/RecordsUIC.h"

#include "engine/core/SceneObject.h"
#include "engine/culture/Culture.h"
#include "engine/services/WallClock.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/data/StatsData.h"
#include "game/history/HistoryRecorder.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"

#include <chrono>
#include <stdexcept>

namespace Numora::UIControllers::Records {

namespace {

std::string Tr(const char* _key) { return Groundwork::Managers::Localization::String(_key); }

const char* ModeKey(const std::string& _mode)
{
    if (_mode == "QUIZ") {
        return ResLocaleKeys::Mode_Quiz;
    }
    if (_mode == "PRACTICE") {
        return ResLocaleKeys::Mode_Practice;
    }
    if (_mode == "TRAINING") {
        return ResLocaleKeys::Mode_Training;
    }
    return ResLocaleKeys::Mode_Marathon;
}

// Sign-in answers as the completion leaves them for the screen.
constexpr int NO_ANSWER = 0;
constexpr int SIGNED_IN = 1;
constexpr int FAILED = 2;

} // namespace

void RecordsUIC::SetParts(const Parts& _parts)
{
    bool complete = _parts.noGames != nullptr && _parts.sharedState != nullptr && _parts.sharedButton != nullptr;
    for (const Engine::Text* text : _parts.bests) {
        complete = complete && text != nullptr;
    }
    for (const Engine::Text* text : _parts.games) {
        complete = complete && text != nullptr;
    }
    if (!complete) {
        throw std::logic_error("RecordsUIC on '" + Object().Path() + "' needs every best, game line and shared part");
    }
    parts = _parts;
}

std::string RecordsUIC::GameLine(const History::FinishedGame& _game)
{
    const std::string when =
        Engine::FormatIsoUtc(std::chrono::system_clock::time_point(std::chrono::milliseconds(_game.endedAt)));
    // "2026-12-31T14:05:09Z" as "2026-12-31 14:05".
    const std::string day = when.substr(0, 10) + " " + when.substr(11, 5);
    return Tr(ModeKey(_game.mode)) + "   " + Engine::Culture::Current().FormatInt(_game.finalScore) + "   " + day;
}

void RecordsUIC::Show()
{
    if (parts.noGames == nullptr) {
        throw std::logic_error("RecordsUIC on '" + Object().Path() + "' was shown before its parts were set");
    }
    // The bests in record order: Quiz, Practice, the Practice anti-record, Marathon.
    for (std::size_t i = 0; i < parts.bests.size(); ++i) {
        const Data::StatsData* stats = Managers::GameInfo::GetStatsData(static_cast<Data::StatsType>(i));
        const bool has = stats != nullptr && stats->BestScores() != 0;
        parts.bests[i]->SetContent(has ? Engine::Culture::Current().FormatInt(stats->BestScores()) : "----");
    }

    std::vector<History::FinishedGame> recent;
    if (History::HistoryRecorder* recorder = History::HistoryRecorder::Current()) {
        recent = recorder->RecentGames(RECENT_GAMES);
    }
    for (std::size_t i = 0; i < parts.games.size(); ++i) {
        parts.games[i]->Object().SetActive(i < recent.size());
        if (i < recent.size()) {
            parts.games[i]->SetContent(GameLine(recent[i]));
        }
    }
    parts.noGames->Object().SetActive(recent.empty());

    auto* games = Managers::PlayGamesManager::Find();
    if (games != nullptr && games->IsAuthenticated()) {
        ShowShared(Shared::SIGNED_IN);
    } else if (games != nullptr) {
        ShowShared(Shared::SIGNING_IN);
        signInAnswer = std::make_shared<int>(NO_ANSWER);
        games->LogIn([answer = std::weak_ptr<int>(signInAnswer)](bool _success) {
            if (auto alive = answer.lock()) {
                *alive = _success ? SIGNED_IN : FAILED;
            }
        });
    } else {
        ShowShared(Shared::UNAVAILABLE);
    }
    SetActive(true);
}

void RecordsUIC::Hide()
{
    signInAnswer.reset();
    SetActive(false);
}

void RecordsUIC::OnBackPressed() { Hide(); }

void RecordsUIC::OnSharedPressed()
{
    if (auto* games = Managers::PlayGamesManager::Find()) {
        games->ShowLeaderboards();
    }
}

void RecordsUIC::OnFrame()
{
    if (!signInAnswer || *signInAnswer == NO_ANSWER) {
        return;
    }
    ShowShared(*signInAnswer == SIGNED_IN ? Shared::SIGNED_IN : Shared::UNAVAILABLE);
    signInAnswer.reset();
}

void RecordsUIC::ShowShared(Shared _state)
{
    shared = _state;
    parts.sharedButton->SetActive(_state == Shared::SIGNED_IN);
    const char* key = _state == Shared::SIGNED_IN    ? ResLocaleKeys::Records_SharedReady
                      : _state == Shared::SIGNING_IN ? ResLocaleKeys::Records_SharedSigningIn
                                                     : ResLocaleKeys::Records_SharedUnavailable;
    parts.sharedState->SetContent(Tr(key));
}

} // namespace Numora::UIControllers::Records
