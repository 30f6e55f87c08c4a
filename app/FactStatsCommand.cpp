// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FactStatsCommand.h"

#include "game/history/FactReport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace Numora::App {

namespace {

double Rounded(double _value, double _steps) { return std::round(_value * _steps) / _steps; }

void PrintTable(const History::FactReport& _report, std::ostream& _out)
{
    _out << "Numora facts\n";
    if (_report.rows.empty()) {
        _out << "No answers recorded yet: play a game and come back.\n";
        return;
    }
    std::size_t due = 0;
    _out << "fact           answers  right   median  recall  due\n";
    for (const History::FactRow& row : _report.rows) {
        // Padded by columns, not bytes: "×" and "÷" take two bytes in UTF-8.
        std::string fact = row.fact.Text();
        const std::size_t wide = fact.find("×") != std::string::npos || fact.find("÷") != std::string::npos ? 1 : 0;
        fact.resize(std::max(fact.size(), 13 + wide), ' ');
        char cells[96];
        std::snprintf(cells, sizeof cells, " %7lld %6lld %6.1f s %6.0f%%  %s\n", static_cast<long long>(row.answers),
                      static_cast<long long>(row.right), row.medianMs.value_or(0.0) / 1000.0,
                      row.predictedRecall * 100.0, row.due ? "yes" : "no");
        _out << fact << cells;
        due += row.due ? 1 : 0;
    }
    _out << "\n" << _report.rows.size() << " facts, " << due << " due now (predicted below 90% right within 3 s).\n";
}

void PrintJson(const History::FactReport& _report, std::ostream& _out)
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const History::FactRow& row : _report.rows) {
        rows.push_back({{"fact", row.fact.Text()},
                        {"operation", Data::OperationName(row.fact.operation)},
                        {"left", row.fact.left},
                        {"right", row.fact.right},
                        {"answers", row.answers},
                        {"correct", row.right},
                        {"medianMs", row.medianMs ? nlohmann::ordered_json(std::llround(*row.medianMs)) : nullptr},
                        {"predictedRecall", Rounded(row.predictedRecall, 1000.0)},
                        {"due", row.due}});
    }
    _out << nlohmann::ordered_json{{"facts", rows}}.dump(2) << '\n';
}

void PrintCsv(const History::FactReport& _report, std::ostream& _out)
{
    // No field holds a comma, a quote or a line break, so none is quoted; lines end with
    // CRLF like the answers' CSV.
    _out << "fact,answers,right,median_ms,predicted_recall,due\r\n";
    for (const History::FactRow& row : _report.rows) {
        char recall[16];
        std::snprintf(recall, sizeof recall, "%.3f", row.predictedRecall);
        _out << row.fact.Text() << ',' << row.answers << ',' << row.right << ','
             << (row.medianMs ? std::to_string(std::llround(*row.medianMs)) : "") << ',' << recall << ','
             << (row.due ? 1 : 0) << "\r\n";
    }
}

} // namespace

int RunFactStats(const History::HistoryStore& _store, const std::string& _format, History::UtcMillis _now,
                 std::ostream& _out)
{
    const History::FactReport report = History::BuildFactReport(_store, _now);
    if (_format == "json") {
        PrintJson(report, _out);
    } else if (_format == "csv") {
        PrintCsv(report, _out);
    } else {
        PrintTable(report, _out);
    }
    return 0;
}

} // namespace Numora::App
