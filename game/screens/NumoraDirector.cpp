// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/NumoraDirector.h"

#include "game/ResLocaleKeys.h"
#include "game/ScenesIds.h"
#include "game/colors/ColorThemeType.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameInfo.h"
#include "game/managers/PlayGamesManager.h"
#include "game/managers/ScenesLoader.h"
#include "framework/localization/Localization.h"

#include <cstdint>
#include <string>

namespace Numora {

void NumoraDirector::StartManagers()
{
    using namespace Numora::Managers;
    Groundwork::Managers::Localization::DeviceLangCodes langCodes;
    langCodes.emplace(Engine::SystemLanguage::Russian, ResLocaleKeys::LOCALE_RU);
    langCodes.emplace(Engine::SystemLanguage::English, ResLocaleKeys::LOCALE_EN);
    Groundwork::Managers::Localization::Instance().LoadDeviceLanguage(std::move(langCodes), ResLocaleKeys::LOCALE_EN);
    GameInfo::Instance().LoadInfo();
    AnalyticsManager::Instance().SetupAnalytics();
    PlayGamesManager::Instance().PreparePlatform();
}

void NumoraDirector::OnStart()
{
    using namespace Numora::Managers;
    AppDirector::OnStart();

    // The file store's folder is made by its first write, so a player's data folder holds
    // no empty folder the game never uses.
    StartManagers();
    GameInfo::IncrementStartApp();

    const auto stats = GameInfo::StatsDataRead();
    AnalyticsParams& params = AnalyticsManager::EmptyDictionary();
    params.Set("StartCount", static_cast<std::int32_t>(GameInfo::RunCount()));
    params.Set("Theme", std::string(Colors::ToString(GameInfo::ColorThemeType())));
    params.Set("Quiz", static_cast<std::int32_t>(stats[0].BestScores()));
    params.Set("IsAntiPractice", std::string(stats[2].BestScores() != 0 ? "True" : "False"));
    AnalyticsManager::SendEvent(AnalyticsEvents::APP_EV_START, params);

    ScenesLoader::Instance().LoadScene(ScenesIds::GAME);
}

} // namespace Numora
