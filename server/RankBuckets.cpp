// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/RankBuckets.h"

#include <stdexcept>

namespace Numora::Server {

// Does the arithmetic of the rank tree. A bucket number is the value shifted right by four bits
// per level, so 300 falls in buckets 300, 18 and 1 at levels 0, 1 and 2. Better finds the counters
// to sum for a rank, Moves those to change with a new best.
std::int64_t RankBuckets::Bucket(std::uint64_t _value, int _level)
{
    if (_value >= VALUE_LIMIT) {
        throw std::invalid_argument("a rank value must stay below 2^32");
    }
    return static_cast<std::int64_t>(_value >> (_level * BITS));
}

std::vector<RankBuckets::Range> RankBuckets::Better(std::uint64_t _value)
{
    std::vector<Range> ranges;
    ranges.reserve(LEVELS);
    for (int level = 0; level < LEVELS; ++level) {
        const std::int64_t bucket = Bucket(_value, level);
        // Bucket 18 has first sibling 16, so its range is buckets 19 to 31.
        const std::int64_t firstSibling = (bucket >> BITS) << BITS;
        ranges.push_back({.level = level, .after = bucket, .before = firstSibling + (1 << BITS)});
    }
    return ranges;
}

std::map<std::pair<int, std::int64_t>, std::int64_t> RankBuckets::Moves(const std::uint64_t* _old, std::uint64_t _new)
{
    std::map<std::pair<int, std::int64_t>, std::int64_t> moves;
    for (int level = 0; level < LEVELS; ++level) {
        moves[{level, Bucket(_new, level)}] += 1;
        if (_old != nullptr) {
            moves[{level, Bucket(*_old, level)}] -= 1;
        }
    }
    // Levels where both values share a bucket cancel to 0.
    std::erase_if(moves, [](const auto& _move) { return _move.second == 0; });
    return moves;
}

} // namespace Numora::Server
