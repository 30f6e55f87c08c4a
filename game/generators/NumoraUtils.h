#pragma once
#include <cstdint>
#include <vector>

namespace Numora {

// Small number helpers of the generators.
class NumoraUtils {
public:
    // The positive divisors of |_number| in increasing order; with _includePrime false, 1
    // and |_number| itself are left out. 0 has none. |INT32_MIN| does not fit the list, so
    // FindDividers(INT32_MIN, true) throws std::out_of_range.
    static std::vector<std::int32_t> FindDividers(std::int32_t _number, bool _includePrime = true);
};

} // namespace Numora
