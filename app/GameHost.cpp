// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameHost.h"

#include "app/FrontEnd.h"
#include "app/FrontEndTexts.h"
#include "app/SceneRegistry.h"
#include "engine/culture/Culture.h"
#include "app/StateFolder.h"
#include "framework/services/LeaderboardOverlay.h"
#include "framework/services/PlatformChooser.h"
#include "engine/store/PrivateFiles.h"
#include "engine/ui/EventSystem.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/history/HistoryStore.h"
#include "engine/ui/Palette.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/ui/mainmenu/ScoresInfoUIC.h"
#include "game/ui/Widgets.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include <filesystem>

namespace Numora::App {

std::unique_ptr<Engine::FolderLock> GameHost::LockDataFolder(const AppOptions& _options)
{
    if (const std::error_code error = Engine::CreatePrivateFolder(_options.dataDir)) {
        throw std::runtime_error("cannot create the data folder '" + _options.dataDir.string() + "': " + error.message());
    }
    auto lock = std::make_unique<Engine::FolderLock>(_options.dataDir);
    // A folder made by hand or by an older version may be open to others; the record and
    // the history in it are the player's own.
    const Engine::FolderNarrowing narrowing = Engine::NarrowFolderToOwner(_options.dataDir);
    if (narrowing.widerBefore) {
        char before[8];
        std::snprintf(before, sizeof before, "%04o", static_cast<unsigned>(*narrowing.widerBefore));
        std::cerr << "The data folder " << _options.dataDir.string() << " was open to other users (" << before << "); "
                  << (narrowing.error ? "it could not be made private (" + narrowing.error.message()
                                            + "): make it so with chmod go= on it."
                                      : std::string("only you can read it now."))
                  << "\n";
    }
    return lock;
}

GameHost::GameHost(AppOptions _options, std::unique_ptr<Engine::FolderLock> _lock)
    : options(std::move(_options)), folderLock(_lock ? std::move(_lock) : LockDataFolder(options))
{
    MoveAnalyticsLog(options.dataDir, options.stateDir);
    history = std::make_unique<History::HistoryRecorder>(History::HistoryRecorder::Options{
        .file = options.dataDir / History::HistoryStore::FILE_NAME, .recording = !options.noHistory});
    runtime = std::make_unique<Engine::Runtime>(MakeRuntimeOptions(options));
    runtime->Services().Register(*history);
    services = &Engine::Services::Attach(*runtime, Engine::Services::Options{.assetsDir = options.assetsDir,
                                                                             .dataDir = options.dataDir,
                                                                             .offline = options.offline,
                                                                             .stateDir = options.stateDir});
    platform = &Engine::PlatformServices::Attach(*runtime);
    platform->SetCopiedNotice([] { return FrontEndText(ResLocaleKeys::Toast_Copied, "Copied"); });
    Groundwork::Services::PlatformChooser::Install(*platform, *runtime);
    platform->SetChooserTexts([] {
        return Engine::PlatformServices::ChooserTexts{FrontEndText(ResLocaleKeys::Chooser_MailApp, "Mail app"),
                                                      FrontEndText(ResLocaleKeys::Chooser_CopyAddress, "Copy address"),
                                                      FrontEndText(ResLocaleKeys::Chooser_Copy, "Copy to clipboard"),
                                                      FrontEndText(ResLocaleKeys::Btn_Cancel, "Cancel")};
    });
    if (options.safeArea) {
        runtime->GetApplication().SetSafeAreaFromTop(*options.safeArea);
    }
    services->Games().SetOverlayHandler([this] { ShowLeaderboards(); });
    UseLeaderboardServer();
    // The game writes no log lines and quits on an uncaught error; the player still
    // deserves to know why it stopped, so the first such error is kept for the exit.
    failureListener = runtime->GetLog().AddListener([this](const std::string& _message, const std::string& _where, Engine::LogKind _kind) {
        if (_kind == Engine::LogKind::Exception && failure.empty()) {
            failure = _message + (_where.empty() ? "" : " (in " + _where + ")");
        }
    });
    // Pointer routing belongs to every front end, so the host makes it once.
    Engine::EventSystem::EnsureFor(*runtime);
    InstallFrontEnd(*runtime, options);
    RegisterScenes(runtime->Scenes(), options);
    runtime->Scenes().Load(FirstScene(options));
}

GameHost::~GameHost()
{
    runtime.reset();
    if (!failure.empty()) {
        std::cerr << "numora: stopped after an error: " << failure << "\n";
    }
}

namespace {

// "3 scores sent" in the plural form the language asks for the count.
std::string EntriesText(int _count)
{
    const std::string category = Engine::Culture::Current().PluralCategory(_count);
    std::string pattern = Groundwork::Managers::Localization::String(std::string(ResLocaleKeys::Board_Entries) + "_" + category);
    const std::size_t at = pattern.find("{0}");
    if (at != std::string::npos) {
        pattern.replace(at, 3, Engine::Culture::Current().FormatInt(_count));
    }
    return pattern;
}

// The overlay in the colours of the theme on screen, like every panel of the game; the
// services' own look before the game has shown a theme.
Groundwork::Services::LeaderboardOverlay::Look OverlayLook()
{
    using Engine::ColorRole;
    Groundwork::Services::LeaderboardOverlay::Look look;
    const Engine::Palette* palette = Engine::CurrentPalette();
    if (palette == nullptr) {
        return look;
    }
    look.shade = palette->Of(ColorRole::SHADE, look.shade);
    look.card = palette->Of(ColorRole::PAGE, look.card);
    look.row = palette->Of(ColorRole::CARD, look.row);
    look.ink = palette->Of(ColorRole::TEXT, look.ink);
    look.muted = look.ink.WithAlpha(UIElements::Widgets::MUTED_ALPHA);
    look.accent = palette->Of(ColorRole::ACCENT, look.accent);
    look.accentInk = UIElements::Widgets::AccentInk();
    look.outline = look.ink.WithAlpha(0.55f);
    return look;
}

} // namespace

void GameHost::ShowLeaderboards()
{
    if (services->Games().HasServer()) {
        ShowServerBoards();
        return;
    }
    using Groundwork::Managers::Localization;
    const bool hasTexts = Localization::Find() != nullptr && !Localization::Instance().CurrentLanguageCode().empty();
    auto text = [hasTexts](const char* _key, const char* _fallback) {
        return hasTexts ? Localization::String(_key) : std::string(_fallback);
    };
    const std::pair<Data::StatsType, const char*> titles[] = {
        {Data::StatsType::QUIZ, ResLocaleKeys::Mode_Quiz},
        {Data::StatsType::PRACTICE, ResLocaleKeys::Mode_Practice},
        {Data::StatsType::PRACTICE_ANTIRECORD, ResLocaleKeys::Stats_PracticeAnti},
        {Data::StatsType::MARATHON, ResLocaleKeys::Mode_Marathon},
    };
    const auto scores = services->Games().ReportedScores();
    std::vector<Groundwork::Services::LeaderboardOverlay::Board> boards;
    for (const auto& [statsType, key] : titles) {
        Groundwork::Services::LeaderboardOverlay::Board board{text(key, key), std::nullopt, 0};
        const std::string& id = Managers::PlayGamesManager::Boards().at(statsType);
        for (const auto& score : scores) {
            if (score.board != id) {
                continue;
            }
            ++board.entries;
            // The anti-record board holds negative totals: its best is the furthest from zero.
            if (!board.best || std::llabs(score.score) > std::llabs(*board.best)) {
                board.best = score.score;
            }
        }
        if (hasTexts) {
            board.entriesText = EntriesText(board.entries);
        }
        boards.push_back(board);
    }
    Groundwork::Services::LeaderboardOverlay::Texts texts{text(ResLocaleKeys::Menu_Leaderboards, "Leaderboards"),
                                            text(ResLocaleKeys::Board_Entries, "scores sent"),
                                            text(ResLocaleKeys::Btn_Ok, "OK"),
                                            UIControllers::MainMenu::ScoresInfoUIC::ZERO_STR};
    Groundwork::Services::LeaderboardOverlay::Show(*runtime, texts, boards, OverlayLook());
}

void GameHost::Quit()
{
    if (runtime->HasQuit()) {
        return;
    }
    runtime->GetApplication().Quit();
    runtime->RunFrame(0.0);
}

} // namespace Numora::App
