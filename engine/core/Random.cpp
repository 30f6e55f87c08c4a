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
    // across standard libraries. The span is at most 2^32, so rejection keeps it unbiased.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(_maxExclusive) - _min);
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t draw = generator();
    while (draw >= limit) {
        draw = generator();
    }
    return static_cast<int>(static_cast<std::int64_t>(_min) + static_cast<std::int64_t>(draw % span));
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
