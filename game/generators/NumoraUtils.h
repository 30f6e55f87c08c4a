// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Numora {

// Small number helpers of the generators.
class NumoraUtils {
public:
    // No 32-bit number has more positive divisors than this (2095133040 has exactly 1600).
    static constexpr std::size_t DIVIDERS_MAX = 1600;

    // The positive divisors of |_number| in increasing order; with _includePrime false, 1
    // and |_number| itself are left out. 0 has none. |INT32_MIN| does not fit the list, so
    // FindDividers(INT32_MIN, true) throws std::out_of_range.
    static std::vector<std::int32_t> FindDividers(std::int32_t _number, bool _includePrime = true);
    // The same into _out, for callers that pick one and keep no list: returns how many were
    // written. _out must hold DIVIDERS_MAX entries, else std::invalid_argument.
    static std::size_t FindDividers(std::int32_t _number, bool _includePrime, std::span<std::int32_t> _out);
};

} // namespace Numora
