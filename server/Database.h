// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/SqlConnection.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Numora::Server {

// A back end and its pool of open connections: every request thread takes one for the
// length of its work and gives it back. Opening creates or migrates the schema.
class Database {
public:
    // A path is an SQLite file (created when missing, run in WAL mode); an address starting
    // with postgresql:// or postgres:// is a PostgreSQL server, reached through libpq.
    // A statement, or a connection attempt, that takes longer than _timeout fails with
    // StoreError (and its connection is dropped). Throws StoreError when the back end
    // cannot be reached or migrated.
    // _syncEveryCommit: SQLite's synchronous=FULL (every commit on the disk before it is
    // acknowledged) rather than NORMAL (WAL synced at checkpoints: a crash of the server
    // loses nothing, a power cut may lose the last commits).
    static std::unique_ptr<Database> Open(const std::string& _location,
                                          std::chrono::milliseconds _timeout = std::chrono::milliseconds(5000),
                                          bool _syncEveryCommit = true);

    // A connection held by one caller; back to the pool when the lease ends, unless the
    // caller saw it fail.
    class Lease {
    public:
        Lease(Database& _owner, std::unique_ptr<SqlConnection> _connection);
        Lease(Lease&&) = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlConnection& operator*() const { return *connection; }
        SqlConnection* operator->() const { return connection.get(); }
        void MarkBroken() { broken = true; }

    private:
        Database& owner;
        std::unique_ptr<SqlConnection> connection;
        bool broken = false;
    };

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    virtual ~Database() = default;

    const SqlDialect& Dialect() const { return dialect; }
    Lease Acquire();
    // SQLite has one writer per file: its writers queue here instead of spinning on the
    // file lock. PostgreSQL writers run in parallel (the lock is a no-op).
    std::unique_lock<std::mutex> WriteLock();
    // Runs _work in a write transaction: committed when it returns, rolled back when it
    // throws (and the exception passed on). PostgreSQL gives each its own transaction.
    // SQLite commits the writers that arrive while one commit is on its way together, each
    // in a savepoint of its own: one sync for many posts, and a failing one undoes only
    // itself.
    void Write(const std::function<void(SqlConnection&)>& _work);
    // Writers waiting for the group being committed, and the groups committed so far.
    std::size_t WritersWaiting();
    std::size_t GroupsCommitted() const { return groups; }

protected:
    Database(SqlDialect _dialect, bool _singleWriter);
    virtual std::unique_ptr<SqlConnection> Connect() = 0;
    void Migrate();

private:
    SqlDialect dialect;
    bool singleWriter;
    std::mutex poolMutex;
    std::vector<std::unique_ptr<SqlConnection>> idle;
    std::mutex writeMutex;

    // The group commit: writers waiting, and whether one of them is committing a group.
    struct PendingWrite {
        const std::function<void(SqlConnection&)>* work = nullptr;
        std::exception_ptr error;
        bool done = false;
    };
    void WriteAlone(const std::function<void(SqlConnection&)>& _work);
    void CommitGroup(const std::vector<PendingWrite*>& _group);
    std::mutex groupMutex;
    std::condition_variable groupDone;
    std::vector<PendingWrite*> waiting;
    bool committing = false;
    std::atomic<std::size_t> groups = 0;
};

} // namespace Numora::Server
