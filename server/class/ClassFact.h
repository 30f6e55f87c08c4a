// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Numora::Server {

// One arithmetic fact as a class's reports key it, written as the game writes its facts:
// "7 × 8", "56 ÷ 7", "38 + 47", "13 - 6". The server reads only this text form, so it
// needs nothing of the game's code; ordered by operation (+, -, ×, ÷), then operands.
struct ClassFact {
    enum Operation : std::int32_t { ADD = 0, SUBTRACT = 1, MULTIPLY = 2, DIVIDE = 3 };
    static constexpr std::int32_t MAX_OPERAND = 10000;

    std::int32_t operation = ADD;
    std::int32_t left = 0;
    std::int32_t right = 0;

    // "7 × 8" (spaces around the sign optional; operands 0 to MAX_OPERAND), or nullopt.
    static std::optional<ClassFact> Parse(std::string_view _text);
    // The spaced form: "7 × 8".
    std::string Text() const;
    auto operator<=>(const ClassFact&) const = default;
};

// A Training set's code, in the grammar the game shares sets in: parts joined by "/",
// a<N> and s<N> (+ or - within N, 2 to 200, "c" after N: only across a ten), m<T> and
// d<T> (× or ÷ by the tables T: 1 to 12, lists and ranges such as "3,9" or "6-9").
namespace SetCode {

inline constexpr std::size_t MAX_LENGTH = 200;

// The canonical code of _code (parts in the order a, s, m, d; tables sorted, runs of
// three or more as ranges), or nullopt with _why saying what is wrong.
std::optional<std::string> Canonical(std::string_view _code, std::string* _why = nullptr);
// Every fact of a valid code once, part by part, each from its smallest numbers up (the
// game's order); empty for an invalid code.
std::vector<ClassFact> Facts(std::string_view _code);

} // namespace SetCode

} // namespace Numora::Server
