// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/managers/GameInfo.h"

#include "engine/core/Runtime.h"
#include "engine/store/SqliteFile.h"
#include "framework/stores/SecurePreferences.h"
#include "game/data/Constants.h"
#include "game/data/PrefsKeys.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <stdexcept>

namespace Numora::Managers {

using Data::StatsData;

namespace {

Groundwork::Managers::SecurePreferences& Store()
{
    return Groundwork::Managers::SecurePreferences::Instance();
}

std::string Join(const std::vector<std::string>& _names)
{
    std::string text;
    for (const std::string& name : _names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// Copies the preference file, which still holds the stored record, aside as a damaged
// store's is, and tells the player.
void KeepOriginal(const std::string& _what)
{
    std::string text = "The stored player record held " + _what + ".";
    if (Engine::Runtime::HasCurrent() && !Engine::Runtime::Current().PreferencesFile().empty()) {
        std::string error;
        const auto copy = Engine::Sqlite::CopyAside(Engine::Runtime::Current().PreferencesFile(), error);
        text += copy.empty() ? " No copy of the original could be made (" + error + ")."
                             : " A copy of the original is at " + copy.string() + ".";
    }
    std::cerr << text << "\n";
    if (Engine::Runtime::HasCurrent()) {
        Engine::Runtime::Current().Notices().Publish({Engine::NoticeFeed::STORE_CLEANED, text});
    }
}

} // namespace

GameInfo& GameInfo::Loaded()
{
    GameInfo* self = &Instance();
    if (!self->userData) {
        throw std::logic_error("GameInfo is used before the start-up has initialised it and called LoadInfo");
    }
    return *self;
}

void GameInfo::LoadInfo()
{
    if (userData) {
        // Modes hold references into the record; a second load would leave them dangling.
        throw std::logic_error("GameInfo.LoadInfo runs once per start; the record is already loaded");
    }
    const std::string text = Store().GetString(Data::PrefsKeys::STR_USER_DATA);
    std::vector<std::string> mended;
    std::optional<Data::UserData> record = text.empty() ? std::nullopt : Data::UserData::FromJson(text, &mended);
    if (!text.empty() && (!record || !mended.empty())) {
        // What is saved next replaces what we could not read: the player keeps the original.
        KeepOriginal(record ? "members it could not use (" + Join(mended) + "), which were mended; the rest is kept"
                            : std::string("no player record the game can read, so play starts from a new one"));
    }
    if (record) {
        userData = std::move(record);
        // A record that passes its digest yet lacks a score record or holds a value out of
        // its range would stop a start or a mode; mended and saved, the next start reads it
        // as it is.
        if (userData->Repair() || !mended.empty()) {
            SaveUserData();
        }
    } else {
        // A record that passes its digest but is not a JSON object would fail every start
        // the same way; treating it like a missing one lets the player play again.
        SetDefaultsAndSave();
    }
    statsDataRead = std::span<StatsData>(userData->StatsDataList());
    for (StatsData& stats : statsDataRead) {
        CheckBestScores(stats);
    }
    LoadPacedRecords();
}

void GameInfo::LoadPacedRecords()
{
    // Only entries that exist make a record: a player who never changed the pace has none,
    // and the store stays as an older build wrote it.
    for (const Data::Pace pace : Data::PacedRecords::PACES) {
        for (const Data::StatsType type : Data::Constants::StatsTypes) {
            const std::string key = Data::PacedRecords::KeyOf(pace, type);
            if (Store().HasKey(key)) {
                pacedRecords.Stats(pace, type).SetBestScores(Store().GetInt(key));
            }
        }
    }
}

void GameInfo::SetDefaultsAndSave()
{
    userData.emplace();
    for (const Data::StatsType type : Data::Constants::StatsTypes) {
        userData->StatsDataList().emplace_back(type);
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(clock());
    std::tm local{};
    localtime_r(&now, &local);
    userData->SetColorThemeType(local.tm_min % 2 == 0 ? Colors::ColorThemeType::DARK : Colors::ColorThemeType::LIGHT);
    SaveUserData();
}

void GameInfo::SaveUserData()
{
    Store().SetString(Data::PrefsKeys::STR_USER_DATA, userData->ToJson());
    pacedRecords.ForEach([](Data::Pace _pace, const StatsData& _stats) {
        Store().SetInt(Data::PacedRecords::KeyOf(_pace, _stats.StatsType()), _stats.BestScores());
    });
    Store().SaveData();
}

void GameInfo::Save() { Loaded().SaveUserData(); }

void GameInfo::OnAppDeactivate()
{
    if (userData) {
        SaveUserData();
    }
    SharedManager<GameInfo>::OnAppDeactivate();
}

std::span<StatsData> GameInfo::StatsDataRead() { return Loaded().statsDataRead; }

StatsData* GameInfo::GetStatsData(Data::StatsType _statsType)
{
    for (StatsData& stats : Loaded().statsDataRead) {
        if (stats.StatsType() == _statsType) {
            return &stats;
        }
    }
    return nullptr;
}

StatsData& GameInfo::PacedStats(Data::StatsType _statsType, Data::Pace _pace)
{
    return Loaded().pacedRecords.Stats(_pace, _statsType);
}

Data::LevelConfig& GameInfo::PracticeConfig() { return Loaded().userData->PracticeConfig(); }

Data::UserSocialAnswer GameInfo::SocialAnswer() { return Loaded().userData->SocialAnswer(); }

void GameInfo::RegisterSocialAnswer(Data::UserSocialAnswer _answer) { Loaded().userData->SetSocialAnswer(_answer); }

std::int32_t GameInfo::RunCount() { return Loaded().userData->RunCount(); }

void GameInfo::IncrementStartApp()
{
    auto& data = *Loaded().userData;
    // The largest count stays: a count that wrapped to negative would be no count at all.
    if (data.RunCount() < std::numeric_limits<std::int32_t>::max()) {
        data.SetRunCount(data.RunCount() + 1);
    }
}

Colors::ColorThemeType GameInfo::ColorThemeType() { return Loaded().userData->ColorThemeType(); }

void GameInfo::SetTheme(Colors::ColorThemeType _colorTheme) { Loaded().userData->SetColorThemeType(_colorTheme); }

std::int32_t GameInfo::BestQuizLevel() { return Loaded().userData->BestQuizLevel(); }

void GameInfo::SetBestQuizLevel(std::int32_t _level)
{
    auto& data = *Loaded().userData;
    if (_level > data.BestQuizLevel()) {
        data.SetBestQuizLevel(_level);
    }
}

void GameInfo::RegisterStartGame() { Loaded().revivesUsed = 0; }

void GameInfo::RegisterRevive() { ++Loaded().revivesUsed; }

bool GameInfo::IsReviveAvailable() { return Loaded().revivesUsed == 0; }

void GameInfo::CheckBestScores(StatsData& _statsData)
{
    // In 64 bits, so that the lowest 32-bit score has an absolute value too.
    if (std::llabs(_statsData.BestScores()) < std::llabs(_statsData.Scores())) {
        _statsData.SetBestScores(_statsData.Scores());
    }
}

std::int32_t GameInfo::CalculateScores(std::int32_t _exprCount, std::int32_t _tierId)
{
    return _exprCount * (_tierId + 1) * 10;
}

std::int32_t GameInfo::CalculateScoresByTime(std::int32_t _exprCount, std::int32_t _tierId, float _fullTime,
                                             float _remainingTime)
{
    const std::int32_t base = CalculateScores(_exprCount, _tierId);
    const float share = (_remainingTime - 2.0f) / (_fullTime - 2.0f);
    // Not greater than zero also catches NaN.
    if (!(share > 0.0f)) {
        return base;
    }
    const float bonus = (share + share) * static_cast<float>(base);
    return base + static_cast<std::int32_t>(bonus);
}

} // namespace Numora::Managers
