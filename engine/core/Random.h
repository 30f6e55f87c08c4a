// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <random>

namespace Engine {

// The one source of randomness in the game. Seeded once (from --seed, else from the
// system), so a seeded run repeats draw for draw.
class Random {
public:
    explicit Random(std::uint64_t _seed);

    // A uniformly drawn integer in [_min, _maxExclusive). Throws std::invalid_argument
    // when the range is empty.
    int Range(int _min, int _maxExclusive);

    void Reseed(std::uint64_t _seed);
    std::uint64_t Seed() const { return seed; }

    // Draws through the running engine's source (see Runtime).
    static int RangeOf(int _min, int _maxExclusive);

private:
    std::uint64_t seed;
    std::mt19937_64 generator;
};

} // namespace Engine
