// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/HistoryRecords.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace Numora::App {

// `numora stats`: the player's progress from history.db in the terminal. `table` prints
// the per-operation summary and the advice, `json` the same data, `csv` every answer
// (for a teacher's spreadsheet). The file is only read.
struct StatsOptions {
    std::string since; // YYYY-MM-DD, a UTC day; empty: from the first answer
    std::string format = "table";
    bool facts = false; // one row per fact instead (see FactStatsCommand.h)
};

void AddStatsOptions(CLI::App& _command, StatsOptions& _options);
// UTC midnight of a YYYY-MM-DD date, or nothing when the text is not a real date.
std::optional<History::UtcMillis> ParseDay(const std::string& _text);
int RunStats(const StatsOptions& _options, const std::filesystem::path& _dataDir, History::UtcMillis _now,
             std::ostream& _out);

} // namespace Numora::App
