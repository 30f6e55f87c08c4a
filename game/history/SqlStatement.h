// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/store/SqliteFile.h"

namespace Numora::History {

// The history's statements are the engine's one SQLite statement wrapper.
using SqlStatement = Engine::Sqlite::Statement;

} // namespace Numora::History
