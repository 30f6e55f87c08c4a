// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/UserData.h"

#include "game/data/Constants.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace Numora::Data {

namespace {

// Room for one record per StatsType, so that references into the list stay valid.
constexpr std::size_t STATS_CAPACITY = 4;
constexpr std::int32_t MIN_EXPRESSIONS_COUNT = 1;
constexpr std::int32_t MAX_EXPRESSIONS_COUNT = 4;
constexpr std::array<UserSocialAnswer, 3> SOCIAL_ANSWERS{UserSocialAnswer::WAIT, UserSocialAnswer::YES,
                                                         UserSocialAnswer::NO};
constexpr std::array<Colors::ColorThemeType, 2> THEMES{Colors::ColorThemeType::DARK, Colors::ColorThemeType::LIGHT};

bool ReadLevelConfig(const nlohmann::ordered_json& _json, LevelConfig& _config)
{
    if (!_json.is_object()) {
        return false;
    }
    auto operation = static_cast<std::int32_t>(_config.Operation());
    auto tier = static_cast<std::int32_t>(_config.Tier());
    auto count = _config.ExpressionsCount();
    const bool ok = ReadInt32Member(_json, "operation", operation) && ReadInt32Member(_json, "tier", tier)
                    && ReadInt32Member(_json, "expressionsCount", count);
    _config.SetOperation(static_cast<Operation>(operation));
    _config.SetTier(static_cast<ExpressionTier>(tier));
    _config.SetExpressionsCount(count);
    return ok;
}

template <class Enum>
bool ReadEnumMember(const nlohmann::ordered_json& _json, const char* _name, Enum& _out)
{
    auto value = static_cast<std::int32_t>(_out);
    const bool ok = ReadInt32Member(_json, _name, value);
    _out = static_cast<Enum>(value);
    return ok;
}

template <class Enum, std::size_t N>
bool IsOneOf(Enum _value, const std::array<Enum, N>& _table)
{
    return std::find(_table.begin(), _table.end(), _value) != _table.end();
}

// The anti-record holds totals below zero, every other record totals above.
std::int32_t WithSignOf(StatsType _type, std::int32_t _value)
{
    return _type == StatsType::PRACTICE_ANTIRECORD ? std::min(_value, 0) : std::max(_value, 0);
}

StatsData Mended(const StatsData& _stats)
{
    // Through the stored form, the one place where the three scores are set each on its own.
    nlohmann::ordered_json json = _stats;
    for (const char* member : {"scores", "bestScores", "reportScores"}) {
        json[member] = WithSignOf(_stats.StatsType(), json[member].get<std::int32_t>());
    }
    StatsData mended;
    StatsData::Read(json, mended);
    return mended;
}

// Leaves a stored 32-bit member as Read takes it: a whole number beyond 32 bits becomes
// the nearest one, anything else that is not a whole number is removed.
void MendInt32Member(nlohmann::ordered_json& _json, const char* _name, const std::string& _where,
                     std::vector<std::string>& _mended)
{
    const auto it = _json.find(_name);
    if (it == _json.end()) {
        return;
    }
    constexpr auto LOW = std::numeric_limits<std::int32_t>::min();
    constexpr auto HIGH = std::numeric_limits<std::int32_t>::max();
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(HIGH)) {
            *it = HIGH;
            _mended.push_back(_where + _name);
        }
        return;
    }
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value < LOW || value > HIGH) {
            *it = value < LOW ? LOW : HIGH;
            _mended.push_back(_where + _name);
        }
        return;
    }
    _json.erase(it);
    _mended.push_back(_where + _name);
}

// Whether a score record can be placed: its type must be readable, or it would be taken
// for the record of another mode.
bool HasReadableType(const nlohmann::ordered_json& _stats)
{
    std::int32_t type = 0;
    return _stats.is_object() && ReadInt32Member(_stats, "statsType", type);
}

// Turns a stored object into one Read accepts, member by member (see FromJson).
void MendShape(nlohmann::ordered_json& _json, std::vector<std::string>& _mended)
{
    if (const auto list = _json.find("statsDataList"); list != _json.end()) {
        if (!list->is_array()) {
            _json.erase(list);
            _mended.emplace_back("statsDataList");
        } else {
            nlohmann::ordered_json kept = nlohmann::ordered_json::array();
            for (std::size_t i = 0; i < list->size(); ++i) {
                auto& stats = (*list)[i];
                const std::string where = "statsDataList[" + std::to_string(i) + "]";
                if (!HasReadableType(stats)) {
                    _mended.push_back(where);
                    continue;
                }
                for (const char* member : {"scores", "bestScores", "reportScores"}) {
                    MendInt32Member(stats, member, where + ".", _mended);
                }
                kept.push_back(std::move(stats));
            }
            *list = std::move(kept);
        }
    }
    if (const auto config = _json.find("practiceConfig"); config != _json.end()) {
        if (!config->is_object()) {
            _json.erase(config);
            _mended.emplace_back("practiceConfig");
        } else {
            for (const char* member : {"operation", "tier", "expressionsCount"}) {
                MendInt32Member(*config, member, "practiceConfig.", _mended);
            }
        }
    }
    for (const char* member : {"socialAnswer", "colorThemeType", "runCount", "bestQLevel"}) {
        MendInt32Member(_json, member, "", _mended);
    }
}

} // namespace

UserData::UserData() { statsDataList.reserve(STATS_CAPACITY); }

void to_json(nlohmann::ordered_json& _json, const UserData& _data)
{
    _json = nlohmann::ordered_json::object();
    auto& list = _json["statsDataList"] = nlohmann::ordered_json::array();
    for (const StatsData& stats : _data.statsDataList) {
        list.push_back(stats);
    }
    _json["practiceConfig"] = nlohmann::ordered_json{
        {"operation", static_cast<std::int32_t>(_data.practiceConfig.Operation())},
        {"tier", static_cast<std::int32_t>(_data.practiceConfig.Tier())},
        {"expressionsCount", _data.practiceConfig.ExpressionsCount()},
    };
    _json["socialAnswer"] = static_cast<std::int32_t>(_data.socialAnswer);
    _json["colorThemeType"] = static_cast<std::int32_t>(_data.colorThemeType);
    _json["runCount"] = _data.runCount;
    _json["bestQLevel"] = _data.bestQLevel;
}

bool UserData::Read(const nlohmann::ordered_json& _json, UserData& _data)
{
    if (!_json.is_object()) {
        return false;
    }
    if (const auto list = _json.find("statsDataList"); list != _json.end()) {
        if (!list->is_array()) {
            return false;
        }
        std::vector<StatsData> read;
        read.reserve(std::max(STATS_CAPACITY, list->size()));
        for (const auto& item : *list) {
            StatsData stats;
            if (!StatsData::Read(item, stats)) {
                return false;
            }
            read.push_back(stats);
        }
        _data.statsDataList = std::move(read);
    }
    if (const auto config = _json.find("practiceConfig"); config != _json.end()) {
        if (!ReadLevelConfig(*config, _data.practiceConfig)) {
            return false;
        }
    }
    return ReadEnumMember(_json, "socialAnswer", _data.socialAnswer)
           && ReadEnumMember(_json, "colorThemeType", _data.colorThemeType)
           && ReadInt32Member(_json, "runCount", _data.runCount) && ReadInt32Member(_json, "bestQLevel", _data.bestQLevel);
}

void from_json(const nlohmann::ordered_json& _json, UserData& _data)
{
    if (!UserData::Read(_json, _data)) {
        throw std::invalid_argument("A player record must be a JSON object with members of the recorded types");
    }
}

bool UserData::Repair()
{
    const UserData before = *this;

    std::vector<StatsData> list;
    list.reserve(STATS_CAPACITY);
    for (const StatsType type : Constants::StatsTypes) {
        const auto stored = std::find_if(statsDataList.begin(), statsDataList.end(),
                                         [type](const StatsData& _stats) { return _stats.StatsType() == type; });
        list.push_back(stored != statsDataList.end() ? Mended(*stored) : StatsData(type));
    }
    statsDataList = std::move(list);

    const LevelConfig fresh;
    if (!IsOneOf(practiceConfig.Operation(), Constants::Operations)) {
        practiceConfig.SetOperation(fresh.Operation());
    }
    if (!IsOneOf(practiceConfig.Tier(), Constants::Tiers)) {
        practiceConfig.SetTier(fresh.Tier());
    }
    practiceConfig.SetExpressionsCount(std::clamp(practiceConfig.ExpressionsCount(), MIN_EXPRESSIONS_COUNT,
                                                  MAX_EXPRESSIONS_COUNT));
    const UserData newRecord;
    if (!IsOneOf(socialAnswer, SOCIAL_ANSWERS)) {
        socialAnswer = newRecord.socialAnswer;
    }
    if (!IsOneOf(colorThemeType, THEMES)) {
        colorThemeType = newRecord.colorThemeType;
    }
    runCount = std::max(runCount, 0);
    bestQLevel = std::max(bestQLevel, 0);
    return !(*this == before);
}

std::string UserData::ToJson() const { return nlohmann::ordered_json(*this).dump(); }

std::optional<UserData> UserData::FromJson(const std::string& _text, std::vector<std::string>* _mended)
{
    // Parsing without exceptions: a broken record is an expected outcome here.
    auto json = nlohmann::ordered_json::parse(_text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    std::vector<std::string> mended;
    MendShape(json, mended);
    UserData data;
    if (!Read(json, data)) {
        throw std::logic_error("a mended player record must have the shape the reader takes");
    }
    if (_mended != nullptr) {
        *_mended = std::move(mended);
    }
    return data;
}

} // namespace Numora::Data
