// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/StatsType.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Numora::Data {

// The score record of one mode (one StatsType): the current or last game's score, the best
// score, and the score still to be sent to the leaderboard (0 when nothing is pending).
//
// What is pending is the best unreported score (by absolute value, so the anti-record
// keeps its lowest): the best of the results kept since the last successful report
// (KeepForReport, at each game's result) and of the game in progress, so a sign-in in the
// middle of a game reports its score as it stands. A new game's start (its score back to
// 0) keeps an earlier result that never went out, and a lower later result does not
// replace it: two offline games of 168 then 30 leave 168 pending. A report that succeeds
// clears what it delivered (ClearReported), not a better result that came meanwhile.
class StatsData {
public:
    StatsData() = default;
    explicit StatsData(Data::StatsType _statsType) : statsType(_statsType) {}

    Data::StatsType StatsType() const { return statsType; }
    std::int32_t Scores() const { return scores; }
    void SetScores(std::int32_t _scores)
    {
        scores = _scores;
        UpdatePending();
    }
    // Compared by absolute value (GameInfo::CheckBestScores), so the anti-record keeps its sign.
    std::int32_t BestScores() const { return bestScores; }
    void SetBestScores(std::int32_t _bestScores) { bestScores = _bestScores; }
    std::int32_t ReportScores() const { return reportScores; }
    // The current score is a game's result: it stays pending until a report of it (or of
    // a better one) succeeds. One no better than a score delivered in this run is dropped.
    void KeepForReport();
    // A report of _reported succeeded: what it covers is no longer pending.
    void ClearReported(std::int32_t _reported);
    // Nothing pending, whatever was.
    void ResetReportScores();

    // The stored members only.
    friend bool operator==(const StatsData& _a, const StatsData& _b)
    {
        return _a.statsType == _b.statsType && _a.scores == _b.scores && _a.bestScores == _b.bestScores &&
               _a.reportScores == _b.reportScores;
    }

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

    // Not stored: the best result kept and not yet reported, and how far the game in
    // progress has been delivered already (its score counts only beyond that). A record
    // read from storage holds its pending score as kept and its last score as delivered.
    void UpdatePending();
    void SettleStored();
    std::int32_t kept = 0;
    std::int64_t delivered = 0;
};

// A member of a stored record, read into _out when present; false when present with
// another type than a 32-bit integer.
bool ReadInt32Member(const nlohmann::ordered_json& _json, const char* _name, std::int32_t& _out);

} // namespace Numora::Data
