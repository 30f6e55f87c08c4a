// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Numora::Server {

// The rank index: a tree of counters over the rank values of a board, sixteen children
// per node, kept in a table rank_buckets(board, level, bucket, n). Level 0 counts each
// value, level l counts the values whose top bits are the bucket number. How many
// entries beat a value is the sum, at every level, of the siblings after the value's own
// bucket: at most fifteen rows per level, so a rank lookup reads a bounded number of
// rows (logarithmic in the value range) however many players the board has.
class RankBuckets {
public:
    static constexpr int LEVELS = 8;
    static constexpr int BITS = 4;
    // Rank values must stay below this (2^32).
    static constexpr std::uint64_t VALUE_LIMIT = std::uint64_t{1} << (LEVELS * BITS);

    struct Range {
        int level = 0;
        // Buckets strictly between these two.
        std::int64_t after = 0;
        std::int64_t before = 0;
    };

    static std::int64_t Bucket(std::uint64_t _value, int _level);
    // Per level, the sibling buckets holding values greater than _value.
    static std::vector<Range> Better(std::uint64_t _value);
    // The counter changes for one entry moving from _old (if any) to _new, sorted by
    // (level, bucket) so concurrent writers take row locks in one order; empty changes dropped.
    static std::map<std::pair<int, std::int64_t>, std::int64_t> Moves(const std::uint64_t* _old, std::uint64_t _new);
};

} // namespace Numora::Server
