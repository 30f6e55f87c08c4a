// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/FactReport.h"

#include <nlohmann/json_fwd.hpp>

namespace Numora::UIControllers::Classroom {

// The per-fact summaries a class's teacher sees, for the facts answered after _since:
// each with its totals over the whole history (answers, right ones, median time), the
// predicted recall now and when it was last answered. Totals rather than the session's
// share: a batch that reaches the server twice, or overlaps an earlier one, sets the same
// values again instead of adding to them. _newest is set to the latest answer time of the
// facts in the batch (left as it was when none is newer than _since).
nlohmann::json FactBatch(const History::FactReport& _report, History::UtcMillis _since, History::UtcMillis& _newest);

} // namespace Numora::UIControllers::Classroom
