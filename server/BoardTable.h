// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Numora::Server {

// One leaderboard the server keeps: its identifier, which way it ranks and the range of
// scores a real game can reach. A score outside the range is refused, so a forged post
// cannot push itself to the top with a number no game produces.
struct Board {
    std::string id;
    // The anti-record board ranks the lowest (most negative) total first.
    bool lowestFirst = false;
    std::int64_t minScore = 0;
    std::int64_t maxScore = 0;

    bool Accepts(std::int64_t _score) const { return _score >= minScore && _score <= maxScore; }
    // The score as a non-negative number where larger is always better: what the rank
    // index orders by, whichever way the board ranks.
    std::uint64_t RankValue(std::int64_t _score) const;
};

// The game's four boards, with the identifiers of the build settings.
class BoardTable {
public:
    static const BoardTable& Standard();

    explicit BoardTable(std::vector<Board> _boards);
    const Board* Find(std::string_view _id) const;
    const std::vector<Board>& All() const { return boards; }

private:
    std::vector<Board> boards;
};

} // namespace Numora::Server
