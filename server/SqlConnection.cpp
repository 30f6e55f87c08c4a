// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/SqlConnection.h"

#include "server/RankBuckets.h"

namespace Numora::Server {

namespace {

// How many entries beat the rank value _value (an SQL expression): per level of the rank
// tree, the sibling buckets after the value's own (one index range, at most fifteen rows
// each), plus the moves posted since the last fold. Scalar subqueries only, so the value
// may be a column of the outer row on both back ends.
std::string BetterThanSql(const std::string& _value)
{
    std::string sql = "(";
    for (int level = 0; level < RankBuckets::LEVELS; ++level) {
        const std::string bucket = "(" + _value + " >> " + std::to_string(level * RankBuckets::BITS) + ")";
        const std::string bits = std::to_string(RankBuckets::BITS);
        sql += "(SELECT COALESCE(SUM(n), 0) FROM rank_buckets WHERE board = $1 AND level = " + std::to_string(level) +
               " AND bucket > " + bucket + " AND bucket < ((" + bucket + " >> " + bits + ") << " + bits + ") + " +
               std::to_string(1 << RankBuckets::BITS) + ") + ";
    }
    return sql + "(SELECT COUNT(*) FROM rank_moves WHERE board = $1 AND new_value > " + _value +
           ") - (SELECT COUNT(*) FROM rank_moves WHERE board = $1 AND old_value > " + _value + "))";
}

std::string CountSql()
{
    return "((SELECT COALESCE(SUM(n), 0) FROM rank_buckets WHERE board = $1 AND level = " +
           std::to_string(RankBuckets::LEVELS - 1) +
           ") + (SELECT COUNT(*) FROM rank_moves WHERE board = $1 AND old_value IS NULL))";
}

} // namespace

std::string StatementSql(Statement _statement, const SqlDialect& _dialect)
{
    switch (_statement) {
    case Statement::PLAYER_INSERT:
        return "INSERT INTO players(name, name_key, name_skeleton, token_hash, created) VALUES($1, $2, $3, $4, $5)"
               " ON CONFLICT DO NOTHING RETURNING id";
    case Statement::PLAYER_BY_TOKEN:
        return "SELECT id, name FROM players WHERE token_hash = $1";
    case Statement::PLAYER_LOCK:
        return _dialect.playerLock;
    case Statement::POST_INSERT:
        return "INSERT INTO posts(player_id, key, board, score, time) VALUES($1, $2, $3, $4, $5)"
               " ON CONFLICT DO NOTHING RETURNING player_id";
    case Statement::BEST_GET:
        return "SELECT score, rank_value, time FROM best WHERE board = $1 AND player_id = $2";
    case Statement::BEST_PUT:
        return "INSERT INTO best(board, player_id, score, rank_value, time) VALUES($1, $2, $3, $4, $5)"
               " ON CONFLICT(board, player_id) DO UPDATE SET score = excluded.score,"
               " rank_value = excluded.rank_value, time = excluded.time";
    case Statement::BUCKET_ADD:
        return "INSERT INTO rank_buckets(board, level, bucket, n) VALUES($1, $2, $3, $4)"
               " ON CONFLICT(board, level, bucket) DO UPDATE SET n = rank_buckets.n + excluded.n";
    case Statement::MOVE_ADD:
        return "INSERT INTO rank_moves(board, old_value, new_value) VALUES($1, $2, $3)";
    case Statement::MOVES_TAKE:
        return "DELETE FROM rank_moves WHERE id IN (SELECT id FROM rank_moves ORDER BY id LIMIT $1)"
               " RETURNING board, old_value, new_value";
    case Statement::RANK_AND_COUNT:
        return "SELECT 1 + " + BetterThanSql("CAST($2 AS BIGINT)") + ", " + CountSql();
    case Statement::STANDING_OF:
        return "SELECT b.score, b.time, 1 + " + BetterThanSql("b.rank_value") + ", " + CountSql() +
               " FROM best b WHERE b.board = $1 AND b.player_id = $2";
    case Statement::BOARD_COUNT:
        return "SELECT " + CountSql();
    case Statement::BOARD_TOP:
        return "SELECT p.name, b.score, b.rank_value, b.time FROM best b JOIN players p ON p.id = b.player_id"
               " WHERE b.board = $1 ORDER BY b.rank_value DESC, b.time, b.player_id LIMIT $2";
    case Statement::HEALTH:
        return "SELECT 1";
    case Statement::HEARTBEAT_PUT:
        return "INSERT INTO heartbeat(id, beat) VALUES(1, $1) ON CONFLICT(id) DO UPDATE SET beat = excluded.beat";
    case Statement::POSTS_FORGET:
        return "DELETE FROM posts WHERE time < $1";
    case Statement::COUNT:
        break;
    }
    throw std::invalid_argument("no SQL for this statement");
}

} // namespace Numora::Server
