// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

#include <stdexcept>
#include <string>

namespace Engine {

Random::Random(std::uint64_t _seed) : seed(_seed), generator(_seed) {}

int Random::Range(int _min, int _maxExclusive)
{
    if (_maxExclusive <= _min) {
        throw std::invalid_argument("Random::Range needs min < max, got [" + std::to_string(_min) + ", " +
                                    std::to_string(_maxExclusive) + ")");
    }
    // Our own mapping instead of std::uniform_int_distribution keeps the draws identical
    // across standard libraries. Multiply-and-shift (Lemire) is unbiased and divides only
    // on the rare rejection path; the span is below 2^32, so 32 random bits suffice.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(_maxExclusive) - _min);
    std::uint64_t product = (generator() >> 32) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = (generator() >> 32) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(_min) + static_cast<std::int64_t>(product >> 32));
}

void Random::Reseed(std::uint64_t _seed)
{
    seed = _seed;
    generator.seed(_seed);
}

int Random::RangeOf(int _min, int _maxExclusive)
{
    return Runtime::Current().GetRandom().Range(_min, _maxExclusive);
}

} // namespace Engine
