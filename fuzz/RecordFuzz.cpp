// SPDX-License-Identifier: GPL-3.0-or-later
// The player-record reader on any text: no crash; every member that was stored well is
// read as stored, whatever bad members lie beside it; a record that needed nothing mended
// is the one the strict reader takes; and a record comes back the same from its own JSON.
#include "FuzzCheck.h"
#include "game/data/UserData.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The member as a well-stored 32-bit number, or nothing when it is missing or bad.
std::optional<std::int32_t> GoodInt32(const Json& _object, const char* _name)
{
    const auto it = _object.find(_name);
    if (it == _object.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? std::optional<std::int32_t>(static_cast<std::int32_t>(value))
                   : std::nullopt;
    }
    const auto value = it->get<std::int64_t>();
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()
               ? std::optional<std::int32_t>(static_cast<std::int32_t>(value))
               : std::nullopt;
}

// A member stored well must be read as stored.
void CheckKept(const Json& _object, const char* _name, std::int32_t _read)
{
    const auto stored = GoodInt32(_object, _name);
    NUMORA_FUZZ_CHECK(!stored || *stored == _read, "a well-stored member is read as stored");
}

void CheckNoGoodMemberLost(const Json& _json, const Numora::Data::UserData& _record)
{
    CheckKept(_json, "socialAnswer", static_cast<std::int32_t>(_record.SocialAnswer()));
    CheckKept(_json, "colorThemeType", static_cast<std::int32_t>(_record.ColorThemeType()));
    CheckKept(_json, "runCount", _record.RunCount());
    CheckKept(_json, "bestQLevel", _record.BestQuizLevel());
    if (const auto config = _json.find("practiceConfig"); config != _json.end() && config->is_object()) {
        const auto& read = _record.PracticeConfig();
        CheckKept(*config, "operation", static_cast<std::int32_t>(read.Operation()));
        CheckKept(*config, "tier", static_cast<std::int32_t>(read.Tier()));
        CheckKept(*config, "expressionsCount", read.ExpressionsCount());
    }
    const auto list = _json.find("statsDataList");
    if (list == _json.end() || !list->is_array()) {
        return;
    }
    // Score records whose mode can be told are all kept, in stored order.
    std::size_t kept = 0;
    for (const Json& stats : *list) {
        const bool placeable = stats.is_object() && (!stats.contains("statsType") || GoodInt32(stats, "statsType"));
        if (!placeable) {
            continue;
        }
        NUMORA_FUZZ_CHECK(kept < _record.StatsDataList().size(), "every placeable score record is kept");
        const auto& read = _record.StatsDataList()[kept++];
        CheckKept(stats, "statsType", static_cast<std::int32_t>(read.StatsType()));
        CheckKept(stats, "scores", read.Scores());
        CheckKept(stats, "bestScores", read.BestScores());
        CheckKept(stats, "reportScores", read.ReportScores());
    }
    NUMORA_FUZZ_CHECK(kept == _record.StatsDataList().size(), "no score record is made up");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    const std::string text(reinterpret_cast<const char*>(_data), _size);
    std::vector<std::string> mended;
    const auto record = Numora::Data::UserData::FromJson(text, &mended);
    const auto json = Json::parse(text, nullptr, false);
    NUMORA_FUZZ_CHECK(record.has_value() == (!json.is_discarded() && json.is_object()),
                      "every JSON object gives a record, nothing else does");
    if (!record) {
        return 0;
    }
    CheckNoGoodMemberLost(json, *record);
    Numora::Data::UserData strict;
    const bool strictOk = Numora::Data::UserData::Read(json, strict);
    NUMORA_FUZZ_CHECK(mended.empty() == strictOk, "something is named as mended exactly when the strict reader refuses");
    NUMORA_FUZZ_CHECK(!strictOk || strict == *record, "a record that needs no mending is read as the strict reader does");

    const std::string written = record->ToJson();
    const auto again = Numora::Data::UserData::FromJson(written, &mended);
    NUMORA_FUZZ_CHECK(again.has_value() && mended.empty(), "a written record reads back with nothing to mend");
    NUMORA_FUZZ_CHECK(*again == *record, "a record survives its round trip");
    NUMORA_FUZZ_CHECK(again->ToJson() == written, "a record writes the same text twice");
    return 0;
}
