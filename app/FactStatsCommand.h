// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/HistoryRecords.h"

#include <ostream>
#include <string>

namespace Numora::History {
class HistoryStore;
}

namespace Numora::App {

// `numora stats --facts`: one row per fact the player has answered (fact, answers, right,
// median time, predicted recall within 3 s, due) as a table, JSON or CSV.
int RunFactStats(const History::HistoryStore& _store, const std::string& _format, History::UtcMillis _now,
                 std::ostream& _out);

} // namespace Numora::App
