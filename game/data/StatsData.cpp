// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/StatsData.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Numora::Data {

bool ReadInt32Member(const nlohmann::ordered_json& _json, const char* _name, std::int32_t& _out)
{
    const auto it = _json.find(_name);
    if (it == _json.end()) {
        return true;
    }
    // nlohmann would turn 4.8 into 4 and true into 1 without a word; a record holding
    // those was not written by us.
    if (!it->is_number_integer()) {
        return false;
    }
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
        _out = static_cast<std::int32_t>(value);
        return true;
    }
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    _out = static_cast<std::int32_t>(value);
    return true;
}

namespace {

// The better of two scores of one record: the larger absolute value, the first on a tie.
std::int32_t Better(std::int32_t _a, std::int32_t _b) { return std::llabs(_b) > std::llabs(_a) ? _b : _a; }

} // namespace

void StatsData::UpdatePending()
{
    const std::int32_t live = std::llabs(scores) > delivered ? scores : 0;
    reportScores = Better(kept, live);
}

void StatsData::KeepForReport()
{
    // A score no better than one the board already has from this run changes nothing there.
    if (std::llabs(scores) > delivered) {
        kept = Better(kept, scores);
    }
    UpdatePending();
}

void StatsData::ClearReported(std::int32_t _reported)
{
    const std::int64_t covered = std::llabs(_reported);
    if (std::llabs(kept) <= covered) {
        kept = 0;
    }
    delivered = std::max(delivered, covered);
    UpdatePending();
}

void StatsData::ResetReportScores()
{
    kept = 0;
    delivered = std::llabs(scores);
    reportScores = 0;
}

void StatsData::SettleStored()
{
    kept = reportScores;
    delivered = std::llabs(scores);
}

void to_json(nlohmann::ordered_json& _json, const StatsData& _data)
{
    _json = nlohmann::ordered_json::object();
    _json["statsType"] = static_cast<std::int32_t>(_data.statsType);
    _json["scores"] = _data.scores;
    _json["bestScores"] = _data.bestScores;
    _json["reportScores"] = _data.reportScores;
}

bool StatsData::Read(const nlohmann::ordered_json& _json, StatsData& _data)
{
    if (!_json.is_object()) {
        return false;
    }
    // Enumerations are taken as stored; no value of the record is validated.
    auto type = static_cast<std::int32_t>(_data.statsType);
    const bool ok = ReadInt32Member(_json, "statsType", type) && ReadInt32Member(_json, "scores", _data.scores)
                    && ReadInt32Member(_json, "bestScores", _data.bestScores)
                    && ReadInt32Member(_json, "reportScores", _data.reportScores);
    _data.statsType = static_cast<Data::StatsType>(type);
    _data.SettleStored();
    return ok;
}

void from_json(const nlohmann::ordered_json& _json, StatsData& _data)
{
    if (!StatsData::Read(_json, _data)) {
        throw std::invalid_argument("A stats record must be a JSON object of 32-bit integer members");
    }
}

} // namespace Numora::Data
