// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/generators/NumoraUtils.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <string>

namespace Numora {

std::vector<std::int32_t> NumoraUtils::FindDividers(std::int32_t _number, bool _includePrime)
{
    std::array<std::int32_t, DIVIDERS_MAX> found;
    const std::size_t count = FindDividers(_number, _includePrime, found);
    std::vector<std::int32_t> dividers;
    dividers.reserve(count > 10 ? count : 10);
    dividers.assign(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count));
    return dividers;
}

std::size_t NumoraUtils::FindDividers(std::int32_t _number, bool _includePrime, std::span<std::int32_t> _out)
{
    if (_out.size() < DIVIDERS_MAX) {
        throw std::invalid_argument("FindDividers needs room for " + std::to_string(DIVIDERS_MAX) + " divisors");
    }
    const std::uint32_t n = _number < 0 ? 0u - static_cast<std::uint32_t>(_number) : static_cast<std::uint32_t>(_number);
    if (_includePrime && n > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::out_of_range("FindDividers cannot list the magnitude of the smallest 32-bit integer");
    }
    // Divisors come in pairs i and n / i around the square root: the small halves in
    // increasing order, then their partners walked backwards, which increase too. Trying
    // every i up to n would cost microseconds for the dividends of several hundred that the
    // combinator hands to the multiplication generator.
    // The remainder is taken in 32 bits: a 64-bit division costs several times as much.
    std::size_t count = 0;
    for (std::uint32_t i = 1; std::uint64_t{i} * i <= n; ++i) {
        if (n % i == 0) {
            _out[count++] = static_cast<std::int32_t>(i);
        }
    }
    for (std::size_t s = count; s-- > 0;) {
        const std::uint32_t small = static_cast<std::uint32_t>(_out[s]);
        const std::uint32_t large = n / small;
        if (large != small) {
            _out[count++] = static_cast<std::int32_t>(large);
        }
    }
    if (_includePrime || count == 0) {
        return count;
    }
    // Without 1 and n, which are the first and the last entry whenever they are there.
    std::size_t first = 0;
    if (_out[count - 1] == static_cast<std::int32_t>(n)) {
        --count;
    }
    if (count > 0 && _out[0] == 1) {
        first = 1;
    }
    for (std::size_t i = first; i < count; ++i) {
        _out[i - first] = _out[i];
    }
    return count - first;
}

} // namespace Numora
