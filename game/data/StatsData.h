// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/StatsType.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Numora::Data {

// The score record of one mode (one StatsType): the current or last game's score, the best
// score, and the score still to be sent to the leaderboard (0 when nothing is pending).
// Writing Scores also makes it pending, so even a 0 at a game's start drops an older score
// that was never sent.
class StatsData {
public:
    StatsData() = default;
    explicit StatsData(Data::StatsType _statsType) : statsType(_statsType) {}

    Data::StatsType StatsType() const { return statsType; }
    std::int32_t Scores() const { return scores; }
    void SetScores(std::int32_t _scores)
    {
        scores = _scores;
        reportScores = _scores;
    }
    // Compared by absolute value (GameInfo::CheckBestScores), so the anti-record keeps its sign.
    std::int32_t BestScores() const { return bestScores; }
    void SetBestScores(std::int32_t _bestScores) { bestScores = _bestScores; }
    std::int32_t ReportScores() const { return reportScores; }
    void ResetReportScores() { reportScores = 0; }

    friend bool operator==(const StatsData&, const StatsData&) = default;

    // {"statsType":…,"scores":…,"bestScores":…,"reportScores":…}, the type as its number.
    friend void to_json(nlohmann::ordered_json& _json, const StatsData& _data);
    // Missing members keep their defaults and unknown ones are ignored; false (with _data
    // partly read) when _json is not an object or a member is not a 32-bit integer.
    static bool Read(const nlohmann::ordered_json& _json, StatsData& _data);
    // As Read, but throws std::invalid_argument on a wrong shape.
    friend void from_json(const nlohmann::ordered_json& _json, StatsData& _data);

private:
    Data::StatsType statsType = Data::StatsType::QUIZ;
    std::int32_t scores = 0;
    std::int32_t bestScores = 0;
    std::int32_t reportScores = 0;
};

// A member of a stored record, read into _out when present; false when present with
// another type than a 32-bit integer.
bool ReadInt32Member(const nlohmann::ordered_json& _json, const char* _name, std::int32_t& _out);

} // namespace Numora::Data
