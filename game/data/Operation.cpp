// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/Operation.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Numora::Data {

namespace {
constexpr std::array<std::string_view, 4> NAMES{"ADDITION", "SUBTRACTION", "MULTIPLICATION", "DIVISION"};
}

std::string_view OperationName(Operation _operation)
{
    const auto index = static_cast<std::size_t>(_operation);
    if (index >= NAMES.size()) {
        throw std::invalid_argument("OperationName needs one of the four operations, got " +
                                    std::to_string(static_cast<std::int32_t>(_operation)));
    }
    return NAMES[index];
}

std::optional<Operation> OperationFromName(std::string_view _name)
{
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == _name) {
            return static_cast<Operation>(i);
        }
    }
    return std::nullopt;
}

} // namespace Numora::Data
