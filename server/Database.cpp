// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/Database.h"

#include "server/PostgresDatabase.h"
#include "server/SqliteDatabase.h"

namespace Numora::Server {

namespace {

// Each step brings the schema from one version to the next; a step once released never
// changes, a new one is appended.
std::vector<std::vector<std::string>> Migrations(const SqlDialect& _dialect)
{
    // The step at index i leads from version i to i + 1, so the number of steps is also the
    // current schema version. Reordering or removing a step would break databases that have
    // already counted it.
    const std::string id = _dialect.playerIdColumn;
    return {
        {
            "CREATE TABLE players(" + id +
                ", name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
                " token_hash TEXT NOT NULL UNIQUE, created TEXT NOT NULL)",
            "CREATE TABLE posts(player_id BIGINT NOT NULL, key TEXT NOT NULL, board TEXT NOT NULL,"
            " score BIGINT NOT NULL, time TEXT NOT NULL, PRIMARY KEY(player_id, board, key))",
            "CREATE TABLE best(board TEXT NOT NULL, player_id BIGINT NOT NULL, score BIGINT NOT NULL,"
            " rank_value BIGINT NOT NULL, time TEXT NOT NULL, PRIMARY KEY(board, player_id))",
            // The top of a board in rank order, read straight off the index.
            "CREATE INDEX best_order ON best(board, rank_value DESC, time, player_id)",
            "CREATE TABLE rank_buckets(board TEXT NOT NULL, level INTEGER NOT NULL, bucket BIGINT NOT NULL,"
            " n BIGINT NOT NULL, PRIMARY KEY(board, level, bucket))",
        },
    };
}

} // namespace

// Only these two lowercase prefixes select PostgreSQL; any other text goes to SQLite as its
// location.
std::unique_ptr<Database> Database::Open(const std::string& _location)
{
    if (_location.starts_with("postgresql://") || _location.starts_with("postgres://")) {
        return std::make_unique<PostgresDatabase>(_location);
    }
    return std::make_unique<SqliteDatabase>(_location);
}

Database::Database(SqlDialect _dialect, bool _singleWriter) : dialect(_dialect), singleWriter(_singleWriter) {}

Database::Lease::Lease(Database& _owner, std::unique_ptr<SqlConnection> _connection)
    : owner(_owner), connection(std::move(_connection))
{
}

// Returns the connection to the pool unless it was marked broken; a broken one is closed with the
// lease. The lease refers to its owner, so the Database must outlive it.
Database::Lease::~Lease()
{
    if (connection && !broken) {
        const std::lock_guard lock(owner.poolMutex);
        owner.idle.push_back(std::move(connection));
    }
}

Database::Lease Database::Acquire()
{
    {
        const std::lock_guard lock(poolMutex);
        if (!idle.empty()) {
            auto connection = std::move(idle.back());
            idle.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    // Connects after the pool lock is released, so a slow connection does not hold up other
    // threads. The pool sets no upper limit on connections.
    return Lease(*this, Connect());
}

// Without a single writer the returned lock is empty and holds nothing, so callers can treat both
// cases alike. It must be kept until the write has ended.
std::unique_lock<std::mutex> Database::WriteLock()
{
    return singleWriter ? std::unique_lock(writeMutex) : std::unique_lock<std::mutex>();
}

void Database::Migrate()
{
    const auto lock = WriteLock();
    Lease connection = Acquire();
    try {
        connection->Execute(dialect.beginWrite);
        // An empty string means that the dialect needs no such lock. It is taken before the
        // version is read, so that the value is not one another server is about to change.
        if (*dialect.migrationLock != '\0') {
            connection->Execute(dialect.migrationLock);
        }
        connection->Execute("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
        const auto rows = connection->Execute("SELECT version FROM schema_version");
        // A fresh table has no row and counts as version 0.
        const int version = rows.empty() || !rows[0][0] ? 0 : std::stoi(*rows[0][0]);
        const auto steps = Migrations(dialect);
        for (int step = version; step < static_cast<int>(steps.size()); ++step) {
            for (const std::string& statement : steps[static_cast<std::size_t>(step)]) {
                connection->Execute(statement);
            }
        }
        // Version 0 has no row to update, hence the INSERT. With one step, a new database runs it
        // and stores 1; at the next start the loop and all three branches are skipped.
        if (version == 0) {
            connection->Execute("INSERT INTO schema_version(version) VALUES(" + std::to_string(steps.size()) + ")");
        } else if (version < static_cast<int>(steps.size())) {
            connection->Execute("UPDATE schema_version SET version = " + std::to_string(steps.size()));
        } else if (version > static_cast<int>(steps.size())) {
            throw StoreError("the database was written by a newer server (schema " + std::to_string(version) + ")");
        }
        connection->Execute("COMMIT");
    } catch (...) {
        // No ROLLBACK is sent. Marking the connection keeps it, with its unfinished transaction,
        // out of the pool, and closing it discards the partial steps.
        connection.MarkBroken();
        throw;
    }
}

} // namespace Numora::Server
