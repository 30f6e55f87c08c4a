#include "app/GameHost.h"

#include "app/SceneRegistry.h"
#include "engine/services/LeaderboardOverlay.h"
#include "engine/ui/EventSystem.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/managers/PlayGamesManager.h"

#include <cstdlib>
#include <iostream>

#include <filesystem>

namespace Numora::App {

GameHost::GameHost(AppOptions _options) : options(std::move(_options))
{
    std::filesystem::create_directories(options.dataDir);
    runtime = std::make_unique<Engine::Runtime>(MakeRuntimeOptions(options));
    services = std::make_unique<Engine::Services>(
        *runtime, Engine::Services::Options{.assetsDir = options.assetsDir, .dataDir = options.dataDir,
                                            .offline = options.offline});
    platform = std::make_unique<Engine::PlatformServices>(*runtime);
    if (options.safeArea) {
        runtime->GetApplication().SetSafeArea(*options.safeArea);
    }
    services->Games().SetOverlayHandler([this] { ShowLeaderboards(); });
    UseLeaderboardServer();
    // The game writes no log lines and quits on an uncaught error; the player still
    // deserves to know why it stopped, so the first such error is kept for the exit.
    runtime->GetLog().AddListener([this](const std::string& _message, const std::string& _where, Engine::LogKind _kind) {
        if (_kind == Engine::LogKind::Exception && failure.empty()) {
            failure = _message + (_where.empty() ? "" : " (in " + _where + ")");
        }
    });
    // Pointer routing belongs to every front end, so the host makes it once.
    Engine::EventSystem::EnsureFor(*runtime);
    RegisterScenes(runtime->Scenes(), options);
    runtime->Scenes().Load(FirstScene(options));
}

GameHost::~GameHost()
{
    runtime.reset();
    if (!failure.empty()) {
        std::cerr << "numora: stopped after an error: " << failure << "\n";
    }
    platform.reset();
    services.reset();
}

void GameHost::ShowLeaderboards()
{
    if (services->Games().HasServer()) {
        ShowServerBoards();
        return;
    }
    using Groundwork::Managers::Localization;
    const bool hasTexts = Localization::Instance() != nullptr && !Localization::Instance()->CurrentLanguageCode().empty();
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
    std::vector<Engine::LeaderboardOverlay::Board> boards;
    for (const auto& [statsType, key] : titles) {
        Engine::LeaderboardOverlay::Board board{text(key, key), std::nullopt, 0};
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
        boards.push_back(board);
    }
    Engine::LeaderboardOverlay::Texts texts{text(ResLocaleKeys::Menu_Leaderboards, "Leaderboards"),
                                            text(ResLocaleKeys::Board_Entries, "scores sent"),
                                            text(ResLocaleKeys::Btn_Ok, "OK")};
    Engine::LeaderboardOverlay::Show(*runtime, texts, boards);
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
