// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/stores/FilesManager.h"

#include <cstdint>
#include <string>

namespace Groundwork::Managers {

// What both stores share: the file manager they write through and the parsing of a
// stored long.
class StoreAccess {
public:
    // Throws std::logic_error when no FilesManager has been initialised.
    static FilesManager& Files();
    // Empty text is 0; anything but an optional minus and decimal digits throws
    // std::invalid_argument, a value beyond 64 bits std::out_of_range.
    static std::int64_t ParseLong(const std::string& _text);
};

} // namespace Groundwork::Managers
