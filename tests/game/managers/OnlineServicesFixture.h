// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "framework/stores/FilesManager.h"
#include "framework/stores/Preferences.h"
#include "framework/stores/SecurePreferences.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

// A running engine with its services over a temporary data folder, and the managers the
// online services need, started as the start-up sequence starts them: stores, a fresh
// player record, analytics set up, the game-services client activated.
class OnlineServicesFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    OnlineServicesFixture()
        : dir(std::filesystem::temp_directory_path() /
              ("numora-online-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Options{
            .seed = 1,
            .application = {.persistentDataPath = dir.string()},
            .preferencesFile = dir / "prefs.db",
        });
        services = &Engine::Services::Attach(*runtime,
                                                      Engine::Services::Options{.assetsDir = NUMORA_TEST_ASSETS_DIR});
        Engine::SceneObject& managers = runtime->Scenes().ActiveScene().CreateRoot("Managers");
        auto& files = managers.AddComponent<Groundwork::Managers::FilesManager>();
        auto& preferences = managers.AddComponent<Groundwork::Managers::Preferences>();
        auto& secure = managers.AddComponent<Groundwork::Managers::SecurePreferences>();
        gameInfo = &managers.AddComponent<Numora::Managers::GameInfo>();
        analytics = &managers.AddComponent<Numora::Managers::AnalyticsManager>();
        playGames = &managers.AddComponent<Numora::Managers::PlayGamesManager>();
        auto& ads = managers.AddComponent<Numora::Managers::AdsManager>();
        files.InitManager();
        preferences.InitManager();
        secure.InitManager();
        gameInfo->InitManager();
        analytics->InitManager();
        playGames->InitManager();
        ads.InitManager();
        files.CheckCreateRootDirectory();
    }
    ~OnlineServicesFixture() override
    {
        services = nullptr;
        runtime.reset();
        std::filesystem::remove_all(dir);
    }

    // The start-up's order: record, analytics, game services.
    void StartUp()
    {
        gameInfo->LoadInfo();
        analytics->SetupAnalytics();
        playGames->PreparePlatform();
    }

    void Frame() { runtime->RunFrame(FRAME); }
    Engine::AnalyticsSdk& Sdk() { return services->Analytics(); }
    Engine::GameServices& Games() { return services->Games(); }

    std::filesystem::path dir;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Services* services = nullptr;
    Numora::Managers::GameInfo* gameInfo = nullptr;
    Numora::Managers::AnalyticsManager* analytics = nullptr;
    Numora::Managers::PlayGamesManager* playGames = nullptr;
};
