#include "game/generators/NumoraUtils.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Numora {

std::vector<std::int32_t> NumoraUtils::FindDividers(std::int32_t _number, bool _includePrime)
{
    std::vector<std::int32_t> dividers;
    dividers.reserve(10);
    const std::uint32_t n = _number < 0 ? 0u - static_cast<std::uint32_t>(_number) : static_cast<std::uint32_t>(_number);
    if (_includePrime && n > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::out_of_range("FindDividers cannot list the magnitude of the smallest 32-bit integer");
    }
    // Divisors come in pairs i and n / i around the square root: the small halves in
    // increasing order, then their partners walked backwards, which increase too. Trying
    // every i up to n would cost microseconds for the dividends of several hundred that the
    // combinator hands to the multiplication generator.
    for (std::uint64_t i = 1; i * i <= n; ++i) {
        if (n % i == 0) {
            dividers.push_back(static_cast<std::int32_t>(i));
        }
    }
    for (std::size_t s = dividers.size(); s-- > 0;) {
        const std::uint32_t small = static_cast<std::uint32_t>(dividers[s]);
        const std::uint32_t large = n / small;
        if (large != small) {
            dividers.push_back(static_cast<std::int32_t>(large));
        }
    }
    if (!_includePrime) {
        // 1 and n are the first and the last entry whenever they are there.
        if (!dividers.empty() && dividers.back() == static_cast<std::int32_t>(n)) {
            dividers.pop_back();
        }
        if (!dividers.empty() && dividers.front() == 1) {
            dividers.erase(dividers.begin());
        }
    }
    return dividers;
}

} // namespace Numora
