// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>

namespace Numora::App {

// Earlier versions kept analytics.jsonl in the data folder; it is a capped log, so it now
// lives in the state folder. Moves an old log over when the state folder has none yet
// (creating the folder), once: afterwards the data folder has none to move. Leaves both
// alone when both exist or the folders are the same, and never deletes a log: a move that
// fails leaves the old one where it was. Returns whether it moved one.
bool MoveAnalyticsLog(const std::filesystem::path& _dataDir, const std::filesystem::path& _stateDir);

} // namespace Numora::App
