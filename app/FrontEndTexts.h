// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace Numora::App {

// A text of the string table, or _fallback before the table is loaded (the front end's
// parts exist from the first frame, the table only after the start-up sequence).
std::string FrontEndText(const char* _key, const char* _fallback);

} // namespace Numora::App
