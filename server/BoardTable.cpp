// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/BoardTable.h"

#include <stdexcept>

#ifndef NUMORA_BOARD_QUIZ
#error "The leaderboard identifiers are build settings (cmake/Settings.cmake)"
#endif

namespace Numora::Server {

namespace {
// A score record holds a 32-bit number; no game reaches ten million points, and the
// Practice anti-record is a total at or below zero.
constexpr std::int64_t MAX_PLAUSIBLE = 10'000'000;
} // namespace

std::uint64_t Board::RankValue(std::int64_t _score) const
{
    if (!Accepts(_score)) {
        throw std::invalid_argument("a rank value needs a score inside the board's range");
    }
    return lowestFirst ? static_cast<std::uint64_t>(maxScore - _score) : static_cast<std::uint64_t>(_score - minScore);
}

const BoardTable& BoardTable::Standard()
{
    static const BoardTable table({
        {.id = NUMORA_BOARD_QUIZ, .minScore = 0, .maxScore = MAX_PLAUSIBLE},
        {.id = NUMORA_BOARD_PRACTICE, .minScore = 0, .maxScore = MAX_PLAUSIBLE},
        {.id = NUMORA_BOARD_PRACTICE_ANTIRECORD, .lowestFirst = true, .minScore = -MAX_PLAUSIBLE, .maxScore = 0},
        {.id = NUMORA_BOARD_MARATHON, .minScore = 0, .maxScore = MAX_PLAUSIBLE},
    });
    return table;
}

BoardTable::BoardTable(std::vector<Board> _boards) : boards(std::move(_boards)) {}

const Board* BoardTable::Find(std::string_view _id) const
{
    for (const Board& board : boards) {
        if (board.id == _id) {
            return &board;
        }
    }
    return nullptr;
}

} // namespace Numora::Server
