// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Numora::Server {

// A storage failure (the database is gone, full or refused a statement). The handlers
// answer it with 503; the connection that raised it is not reused.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// nullptr binds SQL NULL.
using SqlParam = std::variant<std::int64_t, std::string, std::nullptr_t>;
// A column as text; nullopt for SQL NULL.
using SqlValue = std::optional<std::string>;
using SqlRow = std::vector<SqlValue>;

// The statements the store runs. Every one is prepared when a connection opens and only
// ever run with bound parameters: nothing from a request becomes part of SQL text.
enum class Statement {
    PLAYER_INSERT,
    PLAYER_BY_TOKEN,
    PLAYER_LOCK,
    POST_INSERT,
    BEST_GET,
    BEST_PUT,
    BUCKET_ADD,
    MOVE_ADD,
    MOVES_TAKE,
    // The rank of a rank value ($2) and the board's size, in one round trip.
    RANK_AND_COUNT,
    // A player's ($2) best, its time, its rank and the board's size, in one round trip;
    // no row when the player is not on the board.
    STANDING_OF,
    BOARD_COUNT,
    BOARD_TOP,
    HEALTH,
    HEARTBEAT_PUT,
    POSTS_FORGET,
    COUNT
};

// One open connection to a back end; used by one thread at a time.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    // Throws StoreError.
    virtual std::vector<SqlRow> Run(Statement _statement, const std::vector<SqlParam>& _params) = 0;
    // Fixed SQL of the server's own (schema, transactions), never request data; its rows.
    virtual std::vector<SqlRow> Execute(const std::string& _sql) = 0;
    // SQL of the server's own with $1… bound to _params, run once (migrations).
    virtual std::vector<SqlRow> Bind(const std::string& _sql, const std::vector<SqlParam>& _params) = 0;
    // Lifts the timeouts for this connection's remaining life: a migration of a large
    // database may build an index for minutes. The connection is closed afterwards.
    virtual void AllowSlowStatements() = 0;
};

// The SQL that differs between the back ends.
struct SqlDialect {
    const char* name = "";
    const char* playerIdColumn = "";
    const char* beginWrite = "BEGIN";
    // Run inside the schema transaction, so two processes starting together migrate once.
    const char* migrationLock = "";
    // Serializes one player's posts across processes.
    const char* playerLock = "";
};

// The SQL text of a statement, with $1… placeholders.
std::string StatementSql(Statement _statement, const SqlDialect& _dialect);

} // namespace Numora::Server
