// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/services/ClassroomClient.h"
#include "game/history/FactReport.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace Numora::UIControllers::Classroom {

// What a class's teacher gets of the pupil's games: one batch per game (session), with
// the time answered, the local day, and per fact the game's own counts (added up on the
// server) and the fact's state now (median time, predicted recall, last seen; replaced).
// A Training game played while an assignment is current names it, so it counts toward the
// assignment's daily goal.
struct SessionBatch {
    nlohmann::json body; // without its key: the client adds one as it keeps the batch
    History::UtcMillis lastAnswerAt = 0;
};

// The server takes at most this many facts a batch (a game with more sends several), and
// facts of operands from 0 to MAX_OPERAND (the others are left out).
constexpr std::size_t MAX_BATCH_FACTS = 400;
constexpr std::int32_t MAX_OPERAND = 10000;

// The batches of _answers (oldest first, as the history reads them), in order.
std::vector<SessionBatch> BuildSessionBatches(const std::vector<History::StoredAnswer>& _answers,
                                              const History::FactReport& _now,
                                              const std::optional<Engine::ClassroomClient::Assignment>& _assignment);

// Queues the batches of the games answered since the last one queued (or since joining);
// returns how many were queued.
int QueueNewSessions();
// Marks now in the history as where the class's batches start: what was played before
// joining is not sent.
void MarkJoined();

// "2026-12-31T10:15:00Z" (whole seconds) and the local day "2026-12-31" of a history time.
std::string IsoTime(History::UtcMillis _at);
std::string LocalDay(History::UtcMillis _at);
// The start of the local day of _at; and the time of "2026-12-31T10:15:00Z" (nothing when
// the text is not such a time).
History::UtcMillis LocalDayStart(History::UtcMillis _at);
std::optional<History::UtcMillis> ParseIsoTime(const std::string& _text);

} // namespace Numora::UIControllers::Classroom
