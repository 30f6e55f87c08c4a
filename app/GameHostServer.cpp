// SPDX-License-Identifier: GPL-3.0-or-later
// The game host's side of a leaderboard server: the name popup and the shared Records.
#include "app/GameHost.h"

#include "app/AssetsLocator.h"
#include "framework/services/BoardStandingsOverlay.h"
#include "engine/services/HttpTransport.h"
#include "framework/services/NameEntryPopup.h"
#include "engine/store/PreferenceStore.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/colors/ColoredType.h"
#include "game/colors/ColorsMeta.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"

namespace Numora::App {

namespace {

std::string Localized(const char* _key, const char* _fallback)
{
    using Groundwork::Managers::Localization;
    const bool hasTexts = Localization::Find() != nullptr && !Localization::Instance().CurrentLanguageCode().empty();
    return hasTexts ? Localization::String(_key) : std::string(_fallback);
}

// The Records screen in the game's current theme; the services' own look when the theme
// cannot be read (before the player record is loaded).
Groundwork::Services::BoardStandingsOverlay::Palette ThemePalette()
{
    Groundwork::Services::BoardStandingsOverlay::Palette palette;
    if (Managers::GameInfo::Find() == nullptr) {
        return palette;
    }
    try {
        const Colors::ColorsMeta meta = Colors::ColorsMeta::Load();
        const Colors::ColorsTheme* theme = meta[Managers::GameInfo::ColorThemeType()];
        if (theme == nullptr) {
            return palette;
        }
        palette.card = theme->ColorOf(Colors::ColoredType::BACKGROUND);
        palette.row = theme->ColorOf(Colors::ColoredType::FIELD);
        palette.ink = theme->ColorOf(Colors::ColoredType::TEXT);
        palette.accent = theme->ColorOf(Colors::ColoredType::ANSWER_BLUE);
    } catch (const std::exception&) {
        // A theme without one of these roles keeps the services' look.
    }
    return palette;
}

} // namespace

void GameHost::UseLeaderboardServer()
{
    const std::string url = options.server.empty() ? Engine::PreferenceStore::Instance().GetString(SERVER_PREFERENCE) : options.server;
    if (url.empty()) {
        return;
    }
    Engine::GameServices& games = services->Games();
    // The HTTP module sits beside the program in a build folder and in the private library
    // folder once installed.
    const std::filesystem::path bin = RunningExecutable().parent_path();
    Engine::HttpTransport::SetModulePlaces(
        {bin / Engine::HttpTransport::MODULE_NAME, (bin / NUMORA_HTTP_MODULE_FROM_BINDIR).lexically_normal()});
    games.UseServer(url);
    // A class lives on the same server as the leaderboards.
    services->Classroom().UseServer(url);
    games.SetNamePrompt([this](const std::string& _problem, Engine::GameServices::NameAnswer _answer) {
        Groundwork::Services::NameEntryPopup::Texts texts{
            .title = Localized(ResLocaleKeys::Name_Title, "Your name in the records"),
            .note = _problem == "taken"     ? Localized(ResLocaleKeys::Name_Taken, "That name is taken, try another")
                    : _problem == "invalid" ? Localized(ResLocaleKeys::Name_Invalid, "Use 1 to 24 characters")
                                            : Localized(ResLocaleKeys::Name_Hint, "Other players will see it"),
            .ok = Localized(ResLocaleKeys::Btn_Ok, "OK"),
            .cancel = Localized(ResLocaleKeys::Btn_Cancel, "Cancel"),
        };
        Groundwork::Services::NameEntryPopup::Show(*runtime, texts, std::move(_answer));
    });
}

void GameHost::ShowServerBoards()
{
    const std::pair<Data::StatsType, const char*> titles[] = {
        {Data::StatsType::QUIZ, ResLocaleKeys::Mode_Quiz},
        {Data::StatsType::PRACTICE, ResLocaleKeys::Mode_Practice},
        {Data::StatsType::PRACTICE_ANTIRECORD, ResLocaleKeys::Stats_PracticeAnti},
        {Data::StatsType::MARATHON, ResLocaleKeys::Mode_Marathon},
    };
    std::vector<std::string> ids;
    std::vector<std::string> names;
    for (const auto& [statsType, key] : titles) {
        ids.push_back(Managers::PlayGamesManager::Boards().at(statsType));
        names.push_back(Localized(key, key));
    }
    services->Games().ReadBoards(ids, [this, names](std::vector<Engine::GameServices::BoardView> _views) {
        std::vector<Groundwork::Services::BoardStandingsOverlay::Board> boards;
        for (std::size_t i = 0; i < _views.size(); ++i) {
            boards.push_back({.title = names[i], .view = std::move(_views[i])});
        }
        const Groundwork::Services::BoardStandingsOverlay::Texts texts{
            .close = Localized(ResLocaleKeys::Btn_Ok, "OK"),
            .yourPlace = Localized(ResLocaleKeys::Board_YourPlace, "Your place"),
            .players = Localized(ResLocaleKeys::Board_Players, "players"),
            .unavailable = Localized(ResLocaleKeys::Board_Unavailable, "The server did not answer"),
        };
        Groundwork::Services::BoardStandingsOverlay::Show(*runtime, texts, ThemePalette(), std::move(boards));
    });
}

} // namespace Numora::App
