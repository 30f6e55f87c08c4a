// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "framework/localization/Localization.h"
#include "framework/stores/SecurePreferences.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Numora::Testing {

// A running engine with the managers the modes talk to, initialised the way the start-up
// does it: an in-memory preference store, the English table, a fresh player record and
// analytics that keeps what it was sent.
class ModesTestKit : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    ModesTestKit()
    {
        dataDir = std::filesystem::temp_directory_path() /
                  ("numora-modes-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dataDir);
        services = &Engine::Services::Attach(runtime, Engine::Services::Options{NUMORA_TEST_ASSETS_DIR, dataDir, true});
        Engine::SceneObject& root = runtime.Scenes().ActiveScene().CreateRoot("Managers");
        securePreferences = &root.AddComponent<Groundwork::Managers::SecurePreferences>();
        localization = &root.AddComponent<Groundwork::Managers::Localization>();
        gameInfo = &root.AddComponent<Managers::GameInfo>();
        analytics = &root.AddComponent<Managers::AnalyticsManager>();
        playGames = &root.AddComponent<Managers::PlayGamesManager>();
        securePreferences->InitManager();
        localization->InitManager();
        gameInfo->InitManager();
        analytics->InitManager();
        playGames->InitManager();
        localization->LoadLanguage("EN");
        gameInfo->LoadInfo();
        analytics->SetupAnalytics();
    }

    ~ModesTestKit() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // Names of the analytics events sent from here on.
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        const auto& events = services->Analytics().Events();
        for (std::size_t i = eventsSeen; i < events.size(); ++i) {
            names.push_back(events[i].name);
        }
        return names;
    }
    const Engine::AnalyticsSdk::Event& LastEvent() const { return services->Analytics().Events().back(); }
    // Forgets the events sent so far.
    void MarkEvents() { eventsSeen = services->Analytics().Events().size(); }

    void RunFrames(int _count)
    {
        for (int i = 0; i < _count; ++i) {
            runtime.RunFrame(FRAME);
        }
    }

    Engine::Runtime runtime{Engine::Runtime::Options{.seed = 20251223}};
    std::filesystem::path dataDir;
    Engine::Services* services = nullptr;
    Groundwork::Managers::SecurePreferences* securePreferences = nullptr;
    Groundwork::Managers::Localization* localization = nullptr;
    Managers::GameInfo* gameInfo = nullptr;
    Managers::AnalyticsManager* analytics = nullptr;
    Managers::PlayGamesManager* playGames = nullptr;

private:
    static inline int counter = 0;
    std::size_t eventsSeen = 0;
};

} // namespace Numora::Testing
