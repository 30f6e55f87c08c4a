// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ScoreStore.h"

#include "engine/services/WallClock.h"
#include "server/RankBuckets.h"
#include "server/StoreAccess.h"

#include <map>
#include <tuple>

namespace Numora::Server {

using StoreAccess::Number;

ScoreStore::ScoreStore(Database& _database, ServerClock _clock) : database(_database), clock(std::move(_clock)) {}

std::string ScoreStore::Now() const { return Engine::FormatIsoUtc(clock()); }

std::optional<std::int64_t> ScoreStore::CreatePlayer(const std::string& _name, const std::string& _nameKey,
                                                     const std::string& _skeleton, const std::string& _tokenHash)
{
    return StoreAccess::Write(database, [&](SqlConnection& _connection) -> std::optional<std::int64_t> {
        const auto rows = _connection.Run(Statement::PLAYER_INSERT, {_name, _nameKey, _skeleton, _tokenHash, Now()});
        if (rows.empty()) {
            return std::nullopt;
        }
        return Number(rows[0][0]);
    });
}

std::optional<ScoreStore::Player> ScoreStore::FindPlayer(const std::string& _tokenHash)
{
    {
        const std::lock_guard lock(cacheMutex);
        if (const auto found = playersByToken.find(_tokenHash); found != playersByToken.end()) {
            return found->second;
        }
    }
    auto player = StoreAccess::Read(database, [&](SqlConnection& _connection) -> std::optional<Player> {
        const auto rows = _connection.Run(Statement::PLAYER_BY_TOKEN, {_tokenHash});
        if (rows.empty()) {
            return std::nullopt;
        }
        return Player{.id = Number(rows[0][0]), .name = rows[0][1].value_or("")};
    });
    if (player) {
        const std::lock_guard lock(cacheMutex);
        if (playersByToken.size() >= MAX_CACHED_PLAYERS) {
            // Simpler than an LRU and as good here: the active players come back at once.
            playersByToken.clear();
        }
        playersByToken.emplace(_tokenHash, *player);
    }
    return player;
}

std::int64_t ScoreStore::CountOf(SqlConnection& _connection, const Board& _board)
{
    return Number(_connection.Run(Statement::BOARD_COUNT, {_board.id}).at(0).at(0));
}

ScoreStore::Standing ScoreStore::Submit(const Board& _board, const Player& _player, std::int64_t _score,
                                        const std::string& _key)
{
    const std::uint64_t rankValue = _board.RankValue(_score);
    const auto [bestScore, bestValue] = StoreAccess::Write(database, [&](SqlConnection& _connection) {
        _connection.Run(Statement::PLAYER_LOCK, {_player.id});
        const std::string now = Now();
        const bool isNew =
            !_connection.Run(Statement::POST_INSERT, {_player.id, _key, _board.id, _score, now}).empty();
        const auto best = _connection.Run(Statement::BEST_GET, {_board.id, _player.id});
        std::optional<std::uint64_t> oldValue;
        if (!best.empty()) {
            oldValue = static_cast<std::uint64_t>(Number(best[0][1]));
        }
        if (isNew && (!oldValue || rankValue > *oldValue)) {
            _connection.Run(Statement::BEST_PUT,
                            {_board.id, _player.id, _score, static_cast<std::int64_t>(rankValue), now});
            _connection.Run(Statement::MOVE_ADD, {_board.id,
                                                  oldValue ? SqlParam(static_cast<std::int64_t>(*oldValue)) : SqlParam(nullptr),
                                                  static_cast<std::int64_t>(rankValue)});
            return std::pair{_score, rankValue};
        }
        return std::pair{best.empty() ? _score : Number(best[0][0]), oldValue.value_or(rankValue)};
    });
    // Only now that it is committed may the fold look for it.
    movesPosted = true;
    // The rank is read after the commit, outside the single writer's turn: a post made
    // in between may already count, as it would a moment later anyway.
    // Named copies: a structured binding cannot be captured by a lambda in every compiler.
    const auto standingScore = bestScore;
    const auto standingValue = bestValue;
    return StoreAccess::Read(database, [&](SqlConnection& _connection) {
        const SqlRow row =
            _connection.Run(Statement::RANK_AND_COUNT, {_board.id, static_cast<std::int64_t>(standingValue)}).at(0);
        return Standing{.best = standingScore, .rank = Number(row.at(0)), .count = Number(row.at(1))};
    });
}

ScoreStore::View ScoreStore::Read(const Board& _board, int _limit, const Player* _me)
{
    return StoreAccess::Read(database, [&](SqlConnection& _connection) {
        View view;
        std::optional<std::int64_t> previousValue;
        std::int64_t position = 0;
        std::int64_t rank = 0;
        for (const SqlRow& row : _connection.Run(Statement::BOARD_TOP, {_board.id, std::int64_t{_limit}})) {
            ++position;
            const std::int64_t value = Number(row[2]);
            if (value != previousValue) {
                rank = position;
                previousValue = value;
            }
            view.top.push_back({.rank = rank, .name = row[0].value_or(""), .score = Number(row[1]), .time = row[3].value_or("")});
        }
        if (_me == nullptr) {
            view.count = CountOf(_connection, _board);
            return view;
        }
        // The reader's entry, rank and the count in one round trip; the count alone when
        // the reader is not on the board.
        const auto standing = _connection.Run(Statement::STANDING_OF, {_board.id, _me->id});
        if (standing.empty()) {
            view.count = CountOf(_connection, _board);
            return view;
        }
        const SqlRow& row = standing[0];
        view.me = Entry{.rank = Number(row.at(2)), .name = _me->name, .score = Number(row.at(0)), .time = row.at(1).value_or("")};
        view.count = Number(row.at(3));
        return view;
    });
}

std::size_t ScoreStore::FoldRankMoves()
{
    return StoreAccess::Write(database, [&](SqlConnection& _connection) {
        const auto moves = _connection.Run(Statement::MOVES_TAKE, {std::int64_t{MAX_FOLD}});
        // Summed first, then written in (board, level, bucket) order: each counter row is
        // written once per fold, and two folding processes take their locks in one order.
        std::map<std::tuple<std::string, int, std::int64_t>, std::int64_t> deltas;
        for (const SqlRow& move : moves) {
            const std::uint64_t newValue = static_cast<std::uint64_t>(Number(move[2]));
            std::optional<std::uint64_t> oldValue;
            if (move[1]) {
                oldValue = static_cast<std::uint64_t>(Number(move[1]));
            }
            for (const auto& [bucket, delta] : RankBuckets::Moves(oldValue ? &*oldValue : nullptr, newValue)) {
                deltas[{move[0].value_or(""), bucket.first, bucket.second}] += delta;
            }
        }
        for (const auto& [where, delta] : deltas) {
            if (delta != 0) {
                _connection.Run(Statement::BUCKET_ADD,
                                {std::get<0>(where), std::int64_t{std::get<1>(where)}, std::get<2>(where), delta});
            }
        }
        return moves.size();
    });
}

void ScoreStore::Heartbeat()
{
    StoreAccess::Write(database, [&](SqlConnection& _connection) {
        return _connection.Run(Statement::HEARTBEAT_PUT, {Now()}).size();
    });
}

void ScoreStore::ForgetPostsBefore(std::chrono::system_clock::time_point _cutoff)
{
    StoreAccess::Write(database, [&](SqlConnection& _connection) {
        return _connection.Run(Statement::POSTS_FORGET, {Engine::FormatIsoUtc(_cutoff)}).size();
    });
}

void ScoreStore::Check()
{
    StoreAccess::Read(database, [](SqlConnection& _connection) { return _connection.Run(Statement::HEALTH, {}).size(); });
}

} // namespace Numora::Server
