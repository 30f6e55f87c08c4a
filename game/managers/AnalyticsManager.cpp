// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/managers/AnalyticsManager.h"

#include "game/data/AnswerInput.h"
#include "game/data/Pace.h"

#include "engine/services/Services.h"
#include "game/managers/GameInfo.h"

#include <stdexcept>
#include <string_view>

#ifndef NUMORA_ANALYTICS_APP_ID
#error "NUMORA_ANALYTICS_APP_ID is a build setting (cmake/Settings.cmake)"
#endif
#ifndef NUMORA_ANALYTICS_APP_SECRET
#error "NUMORA_ANALYTICS_APP_SECRET is a build setting (cmake/Settings.cmake)"
#endif
static_assert(std::string_view(NUMORA_ANALYTICS_APP_ID).size() == 36, "the analytics identifier is a 36-character GUID");
static_assert(std::string_view(NUMORA_ANALYTICS_APP_SECRET).size() == 32, "the analytics secret has 32 characters");

namespace Numora::Managers {

namespace {

Engine::AnalyticsSdk& Sdk() { return Engine::Services::Current().Analytics(); }

// A stored record may hold fewer than the four score records the defaults create.
std::int32_t BestScoresAt(std::span<Data::StatsData> _stats, std::size_t _index)
{
    if (_index >= _stats.size()) {
        throw std::out_of_range("The player record holds " + std::to_string(_stats.size()) +
                                " score records; the user properties need four");
    }
    return _stats[_index].BestScores();
}

} // namespace

void AnalyticsManager::SetupAnalytics()
{
    Sdk().Initialize(NUMORA_ANALYTICS_APP_ID, NUMORA_ANALYTICS_APP_SECRET);
    cachedDict.emplace(10);
    userDataDict.emplace(10);
}

AnalyticsManager& AnalyticsManager::Ready()
{
    AnalyticsManager* manager = &Instance();
    if (!manager->cachedDict) {
        throw std::logic_error("AnalyticsManager needs SetupAnalytics before anything is sent");
    }
    return *manager;
}

void AnalyticsManager::SendEvent(const std::string& _eventName)
{
    Ready();
    Sdk().SendEvent(_eventName);
}

void AnalyticsManager::SendEvent(const std::string& _eventName, const AnalyticsParams& _params)
{
    Sdk().SendEvent(_eventName, Ready().ConvertParamsForSdk(_params));
}

AnalyticsParams& AnalyticsManager::EmptyDictionary()
{
    AnalyticsParams& dict = *Ready().cachedDict;
    dict.Clear();
    return dict;
}

void AnalyticsManager::SendUserData()
{
    AnalyticsManager& self = Ready();
    AnalyticsParams& dict = *self.userDataDict;
    const auto stats = GameInfo::StatsDataRead();
    dict.Set("StartCount", GameInfo::RunCount());
    dict.Set("Theme", Colors::ToString(GameInfo::ColorThemeType()));
    dict.Set("PlayGames", GameInfo::SocialAnswer() == Data::UserSocialAnswer::YES ? "True" : "False");
    dict.Set("BestQuizLevel", GameInfo::BestQuizLevel());
    dict.Set("Quiz", BestScoresAt(stats, 0));
    dict.Set("Practice", BestScoresAt(stats, 1));
    dict.Set("PracticeAnti", BestScoresAt(stats, 2));
    dict.Set("Marathon", BestScoresAt(stats, 3));
    dict.Set("Input", std::string(Data::AnswerInputName(Data::AnswerInputSetting::Load())));
    dict.Set("Pace", std::string(Data::PaceName(Data::PaceSetting::Load())));
    Sdk().SetUserProperties(self.ConvertParamsForSdk(dict));
}

Engine::AnalyticsSdk::Params AnalyticsManager::ConvertParamsForSdk(const AnalyticsParams& _params) const
{
    Engine::AnalyticsSdk::Params converted;
    converted.reserve(_params.Size());
    for (const auto& [key, value] : _params) {
        const std::type_index type = value.type();
        if (type == stringType) {
            converted.emplace_back(key, std::any_cast<const std::string&>(value));
        } else if (type == intType) {
            converted.emplace_back(key, std::any_cast<std::int32_t>(value));
        } else if (type == longType) {
            converted.emplace_back(key, std::any_cast<std::int64_t>(value));
        } else if (type == doubleType) {
            converted.emplace_back(key, std::any_cast<double>(value));
        }
    }
    return converted;
}

} // namespace Numora::Managers
