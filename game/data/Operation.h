// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Numora::Data {

// The four arithmetic operations. The numbers are stored in the player record, so they
// never change.
enum class Operation : std::int32_t {
    ADDITION = 0,
    SUBTRACTION = 1,
    MULTIPLICATION = 2,
    DIVISION = 3,
};

// The member's name as written in code ("ADDITION"), for command lines and JSON.
std::string_view OperationName(Operation _operation);
// The member named _name (exact, upper case), or nothing.
std::optional<Operation> OperationFromName(std::string_view _name);

} // namespace Numora::Data
