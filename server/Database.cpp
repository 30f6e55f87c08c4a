// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/Database.h"

#include "server/PlayerName.h"
#include "server/PostgresDatabase.h"
#include "server/SqliteDatabase.h"
#include "server/class/ClassSchema.h"

#include <functional>
#include <set>

namespace Numora::Server {

namespace {

// Each step brings the schema from one version to the next: its statements, then its
// work in code. A step once released never changes, a new one is appended.
struct Migration {
    std::vector<std::string> statements;
    std::function<void(SqlConnection&)> after;
};

// Version 2 compares names by their confusable skeleton too. Players who joined before
// keep their names; when two of them already look alike, the later one's skeleton gets
// its id appended, so both stay and no new look-alike of either can join.
void FillSkeletons(SqlConnection& _connection)
{
    std::set<std::string> taken;
    for (const SqlRow& row : _connection.Execute("SELECT id, name FROM players ORDER BY id")) {
        const std::string id = row[0].value_or("");
        std::string skeleton = PlayerName::Skeleton(row[1].value_or(""));
        if (!taken.insert(skeleton).second) {
            skeleton += "#" + id;
        }
        // The skeleton is bound, never spliced into the SQL: an old name may hold anything.
        _connection.Bind("UPDATE players SET name_skeleton = $1 WHERE id = $2", {skeleton, std::stoll(id)});
    }
}

std::vector<Migration> Migrations(const SqlDialect& _dialect)
{
    const std::string id = _dialect.playerIdColumn;
    return {
        {{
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
        }},
        {{
             "ALTER TABLE players ADD COLUMN name_skeleton TEXT",
             // The health check's write: one row, rewritten at each check.
             "CREATE TABLE heartbeat(id INTEGER PRIMARY KEY, beat TEXT NOT NULL)",
             // Old post keys are forgotten by time.
             "CREATE INDEX posts_time ON posts(time)",
         },
         [](SqlConnection& _connection) {
             FillSkeletons(_connection);
             _connection.Execute("CREATE UNIQUE INDEX players_skeleton ON players(name_skeleton)");
         }},
        {{
            // A post records its move here instead of updating the shared upper counters of
            // rank_buckets; one writer folds the moves into the counters every few
            // milliseconds, and a rank counts the moves not yet folded.
            "CREATE TABLE rank_moves(" + id + ", board TEXT NOT NULL, old_value BIGINT, new_value BIGINT NOT NULL)",
            // Both counts of a rank read are index ranges, which also skip the rows a fold
            // deleted before PostgreSQL's vacuum has removed them.
            "CREATE INDEX rank_moves_new ON rank_moves(board, new_value)",
            "CREATE INDEX rank_moves_old ON rank_moves(board, old_value)",
        }},
        // Teachers, their classes, the pupils and what they practised.
        {ClassSchemaStatements(_dialect)},
    };
}

} // namespace

std::unique_ptr<Database> Database::Open(const std::string& _location, std::chrono::milliseconds _timeout,
                                         bool _syncEveryCommit)
{
    if (_location.starts_with("postgresql://") || _location.starts_with("postgres://")) {
        return std::make_unique<PostgresDatabase>(_location, _timeout);
    }
    return std::make_unique<SqliteDatabase>(_location, _timeout, _syncEveryCommit);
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

void Database::Write(const std::function<void(SqlConnection&)>& _work)
{
    if (!singleWriter) {
        WriteAlone(_work);
        return;
    }
    PendingWrite mine{.work = &_work};
    std::unique_lock lock(groupMutex);
    waiting.push_back(&mine);
    while (!mine.done) {
        if (committing) {
            groupDone.wait(lock);
            continue;
        }
        // This writer commits everything waiting, its own among them.
        committing = true;
        const std::vector<PendingWrite*> group = std::move(waiting);
        waiting.clear();
        lock.unlock();
        CommitGroup(group);
        lock.lock();
        for (PendingWrite* write : group) {
            write->done = true;
        }
        committing = false;
        groupDone.notify_all();
    }
    if (mine.error) {
        std::rethrow_exception(mine.error);
    }
}

void Database::WriteAlone(const std::function<void(SqlConnection&)>& _work)
{
    Lease connection = Acquire();
    try {
        connection->Execute(dialect.beginWrite);
        _work(*connection);
        connection->Execute("COMMIT");
    } catch (...) {
        connection.MarkBroken();
        try {
            connection->Execute("ROLLBACK");
        } catch (const StoreError&) {
            // The connection is dropped either way.
        }
        throw;
    }
}

std::size_t Database::WritersWaiting()
{
    const std::lock_guard lock(groupMutex);
    return waiting.size();
}

void Database::CommitGroup(const std::vector<PendingWrite*>& _group)
{
    ++groups;
    const auto lock = WriteLock();
    Lease connection = Acquire();
    try {
        connection->Execute(dialect.beginWrite);
        for (PendingWrite* write : _group) {
            connection->Execute("SAVEPOINT one_write");
            try {
                (*write->work)(*connection);
            } catch (...) {
                write->error = std::current_exception();
                connection->Execute("ROLLBACK TO one_write");
            }
            connection->Execute("RELEASE one_write");
        }
        connection->Execute("COMMIT");
    } catch (...) {
        // The commit (or the undoing of one write) failed: nothing of the group stays.
        connection.MarkBroken();
        try {
            connection->Execute("ROLLBACK");
        } catch (const StoreError&) {
            // The connection is dropped either way.
        }
        for (PendingWrite* write : _group) {
            if (!write->error) {
                write->error = std::current_exception();
            }
        }
    }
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
    // Not back to the pool: its timeouts are lifted.
    connection.MarkBroken();
    connection->AllowSlowStatements();
    connection->Execute(dialect.beginWrite);
    if (*dialect.migrationLock != '\0') {
        connection->Execute(dialect.migrationLock);
    }
    connection->Execute("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    const auto rows = connection->Execute("SELECT version FROM schema_version");
    const int version = rows.empty() || !rows[0][0] ? 0 : std::stoi(*rows[0][0]);
    const auto steps = Migrations(dialect);
    for (int step = version; step < static_cast<int>(steps.size()); ++step) {
        const Migration& migration = steps[static_cast<std::size_t>(step)];
        for (const std::string& statement : migration.statements) {
            connection->Execute(statement);
        }
        if (migration.after) {
            migration.after(*connection);
        }
    }
    if (version == 0) {
        connection->Execute("INSERT INTO schema_version(version) VALUES(" + std::to_string(steps.size()) + ")");
    } else if (version < static_cast<int>(steps.size())) {
        connection->Execute("UPDATE schema_version SET version = " + std::to_string(steps.size()));
    } else if (version > static_cast<int>(steps.size())) {
        throw StoreError("the database was written by a newer server (schema " + std::to_string(version) + ")");
    }
    connection->Execute("COMMIT");
}

} // namespace Numora::Server
