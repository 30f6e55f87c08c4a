// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatsCommand.h"

#include "app/FactStatsCommand.h"
#include "engine/services/WallClock.h"
#include "game/history/HistoryReport.h"
#include "game/data/ExpressionTier.h"
#include "game/history/HistoryStore.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace Numora::App {

namespace {

using Json = nlohmann::ordered_json;
using History::KindStats;
using History::ProgressReport;

const char* SignOf(const std::string& _operation)
{
    if (_operation == "ADDITION") {
        return "+";
    }
    if (_operation == "SUBTRACTION") {
        return "-";
    }
    if (_operation == "MULTIPLICATION") {
        return "×";
    }
    return "÷";
}

// "Level 2" for MEDIUM: the tiers as the Progress screen and Practice settings name them.
std::string LevelOf(const std::string& _tier)
{
    const auto tier = Data::TierFromName(_tier);
    return tier ? "Level " + std::to_string(static_cast<int>(*tier) + 1) : _tier;
}

std::string IsoOf(History::UtcMillis _time)
{
    return Engine::FormatIsoUtc(std::chrono::system_clock::time_point(std::chrono::milliseconds(_time)));
}

std::string DayOf(History::UtcMillis _time) { return IsoOf(_time).substr(0, 10); }

Json KindJson(const KindStats& _kind)
{
    Json row = Json::object();
    row["operation"] = _kind.operation;
    row["tier"] = _kind.tier;
    row["answers"] = _kind.answers;
    row["correct"] = _kind.correct;
    row["timedOut"] = _kind.timedOut;
    row["accuracy"] = _kind.answers > 0 ? Json(std::round(_kind.Accuracy() * 1000.0) / 1000.0) : Json(nullptr);
    row["medianMs"] = _kind.medianMs ? Json(*_kind.medianMs) : Json(nullptr);
    return row;
}

void PrintJson(const ProgressReport& _report, const std::string& _since, std::ostream& _out)
{
    Json out = Json::object();
    out["since"] = _since.empty() ? Json(nullptr) : Json(_since);
    out["totals"] = {{"answers", _report.TotalAnswers()},
                     {"correct", _report.TotalCorrect()},
                     {"wrong", _report.TotalAnswers() - _report.TotalCorrect() - _report.TotalTimedOut()},
                     {"timedOut", _report.TotalTimedOut()}};
    for (const char* window : {"week", "allTime"}) {
        Json rows = Json::array();
        for (const KindStats& kind : std::string(window) == "week" ? _report.week : _report.allTime) {
            rows.push_back(KindJson(kind));
        }
        out[window] = rows;
    }
    Json days = Json::array();
    for (const History::DayStats& day : _report.days) {
        days.push_back({{"day", DayOf(day.dayStart)}, {"answers", day.answers}, {"correct", day.correct}});
    }
    out["days"] = days;
    if (_report.weakest) {
        Json advice = KindJson(_report.weakest->kind);
        advice["operationCount"] = _report.weakest->operationCount;
        out["practise"] = advice;
    } else {
        out["practise"] = nullptr;
    }
    _out << out.dump(2) << '\n';
}

std::string Cell(const KindStats& _kind)
{
    if (_kind.answers == 0) {
        return "     -      -         -";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%6lld %5.0f%% %7.1f s", static_cast<long long>(_kind.answers),
                   _kind.Accuracy() * 100.0, _kind.medianMs.value_or(0.0) / 1000.0);
    return text;
}

void PrintTable(const ProgressReport& _report, const std::string& _since, std::ostream& _out)
{
    _out << "Numora progress" << (_since.empty() ? "" : " since " + _since) << "\n";
    if (_report.IsEmpty()) {
        _out << "No answers recorded yet: play a game and come back.\n";
        return;
    }
    const std::int64_t total = _report.TotalAnswers();
    _out << "Answers " << total << ", right " << _report.TotalCorrect() << ", timed out " << _report.TotalTimedOut()
         << "\n\n";
    // Columns of the terminal, not bytes: "×" and "÷" take two bytes in UTF-8.
    _out << std::string(14, ' ') << "      last 7 days      " << "   " << "       all time" << "\n";
    _out << "op  level     " << "     n  right    median" << "   " << "     n  right    median" << "\n";
    for (std::size_t i = 0; i < _report.allTime.size(); ++i) {
        const KindStats& all = _report.allTime[i];
        if (all.answers == 0) {
            continue;
        }
        std::string tier = LevelOf(all.tier);
        tier.resize(8, ' ');
        _out << SignOf(all.operation) << "   " << tier << "  " << Cell(_report.week[i]) << "   " << Cell(all) << "\n";
    }
    _out << "\n";
    if (_report.weakest) {
        const KindStats& kind = _report.weakest->kind;
        char text[160];
        std::snprintf(text, sizeof text, "Practise this: %s %s, %d operation%s (%.0f%% right of %lld, median %.1f s)\n",
                      SignOf(kind.operation), LevelOf(kind.tier).c_str(), _report.weakest->operationCount,
                      _report.weakest->operationCount == 1 ? "" : "s", kind.Accuracy() * 100.0,
                      static_cast<long long>(kind.answers), kind.medianMs.value_or(0.0) / 1000.0);
        _out << text;
    } else {
        _out << "Practise this: play " << ProgressReport::MIN_ANSWERS_FOR_ADVICE
             << " answers of one operation and level for advice.\n";
    }
}

// RFC 4180: quoted when it holds a comma, a quote or a line break; quotes doubled.
std::string CsvField(const std::string& _text)
{
    if (_text.find_first_of(",\"\n\r") == std::string::npos) {
        return _text;
    }
    std::string quoted = "\"";
    for (char c : _text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// Lines end with CRLF, as RFC 4180 asks and spreadsheets expect.
void PrintCsv(const History::HistoryStore& _store, History::UtcMillis _since, std::ostream& _out)
{
    _out << "session,mode,answered_at,task,operation,operations,tier,operation_count,outcome,response_ms,"
            "time_limit_ms,timer_slept\r\n";
    _store.ForEachAnswer(_since, [&_out](const History::StoredAnswer& _row) {
        const History::AnswerRecord& a = _row.answer;
        _out << _row.sessionId << ',' << CsvField(_row.mode) << ',' << IsoOf(a.answeredAt) << ',' << CsvField(a.task)
             << ',' << CsvField(a.operation) << ',' << CsvField(a.operations) << ',' << CsvField(a.tier) << ','
             << a.operationCount << ',' << History::OutcomeName(a.outcome) << ',' << a.responseMs << ','
             << (a.timeLimitMs ? std::to_string(*a.timeLimitMs) : "") << ',' << (a.timerSlept ? 1 : 0) << "\r\n";
    });
}

} // namespace

void AddStatsOptions(CLI::App& _command, StatsOptions& _options)
{
    _command.add_option("--since", _options.since, "count answers from this UTC day on, YYYY-MM-DD");
    _command.add_option("--format", _options.format, "one of table, json, csv")
        ->capture_default_str()
        ->check(CLI::IsMember({"table", "json", "csv"}));
    _command.add_flag("--facts", _options.facts, "one row per fact: answers, right, median time, predicted recall, due");
}

std::optional<History::UtcMillis> ParseDay(const std::string& _text)
{
    if (_text.size() != 10 || _text[4] != '-' || _text[7] != '-') {
        return std::nullopt;
    }
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (_text[i] < '0' || _text[i] > '9') {
            return std::nullopt;
        }
    }
    const std::chrono::year_month_day day{std::chrono::year(std::stoi(_text.substr(0, 4))),
                                          std::chrono::month(static_cast<unsigned>(std::stoi(_text.substr(5, 2)))),
                                          std::chrono::day(static_cast<unsigned>(std::stoi(_text.substr(8, 2))))};
    if (!day.ok()) {
        return std::nullopt;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::sys_days(day).time_since_epoch()).count();
}

int RunStats(const StatsOptions& _options, const std::filesystem::path& _dataDir, History::UtcMillis _now,
             std::ostream& _out)
{
    History::UtcMillis since = 0;
    if (!_options.since.empty()) {
        const auto parsed = ParseDay(_options.since);
        if (!parsed) {
            throw std::invalid_argument("--since needs a date YYYY-MM-DD");
        }
        since = *parsed;
    }
    const History::HistoryStore store(_dataDir / History::HistoryStore::FILE_NAME, History::HistoryStore::Access::READ_ONLY);
    if (!store.Error().empty()) {
        throw std::runtime_error(store.Error());
    }
    if (_options.facts) {
        if (!_options.since.empty()) {
            throw std::invalid_argument("--facts reads every answer (what was learnt before still counts); leave out --since");
        }
        return RunFactStats(store, _options.format, _now, _out);
    }
    if (_options.format == "csv") {
        PrintCsv(store, since, _out);
        return 0;
    }
    const ProgressReport report = History::BuildReport(store, _now, since);
    if (_options.format == "json") {
        PrintJson(report, _options.since, _out);
    } else {
        PrintTable(report, _options.since, _out);
    }
    return 0;
}

} // namespace Numora::App
