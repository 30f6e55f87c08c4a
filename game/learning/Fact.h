// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/Operation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Numora::Learning {

// One binary operation with its operands as the generators make them: 7 × 8, 56 ÷ 7,
// 38 + 47, 13 - 6. The order of the operands is kept (7 × 8 and 8 × 7 are two facts), as
// the player sees them. A task of several operations holds one fact per operation, the
// inner ones with their literal operands and the outer ones with the values of what is
// nested in them: "(3 × 4) + 5" holds 3 × 4 and 12 + 5.
struct Fact {
    Data::Operation operation = Data::Operation::ADDITION;
    std::int32_t left = 0;
    std::int32_t right = 0;

    // The result, in the task's 32-bit arithmetic; a division by 0 gives 0.
    std::int32_t Value() const;
    // "7 × 8", with the signs of the task text ("+", "-", "×", "÷").
    std::string Text() const;
    // Ordered as (operation, left, right), so facts key maps and sets.
    auto operator<=>(const Fact&) const = default;
};

// For unordered maps and sets of facts.
struct FactHash {
    std::size_t operator()(const Fact& _fact) const
    {
        const auto a = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_fact.left));
        const auto b = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_fact.right));
        const auto op = static_cast<std::uint64_t>(_fact.operation);
        return static_cast<std::size_t>(((a * 0x9E3779B97F4A7C15ULL) ^ (b + 0x7F4A7C15ULL + (a << 6))) * 31 + op);
    }
};

// "7 × 8" (the form Text() writes, spaces optional), or nothing.
std::optional<Fact> ParseFact(std::string_view _text);

// The facts of a task text such as "((8 ÷ 2) × 3) - 1", each operation after the ones
// nested in it, left before right: 8 ÷ 2, 4 × 3, 12 - 1. A text that is not such an expression (a damaged
// row, a task of a later game) has none: an empty list, never an exception.
std::vector<Fact> FactsOfTask(std::string_view _taskText);

} // namespace Numora::Learning
