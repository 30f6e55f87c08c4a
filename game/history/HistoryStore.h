// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/store/SqliteFile.h"
#include "game/history/HistoryRecords.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Numora::History {

// history.db: every game and every answer, in its own SQLite file beside the player's
// record. Two tables, `sessions` and `answers` (with the facts of each answer beside them,
// see FactsTable.h), in write-ahead-log mode; each write is
// its own transaction, so a killed process loses at most the write it was in. The schema
// version is PRAGMA user_version; an older file is brought forward step by step when
// opened for writing, a newer one (from a later game) is read but never written.
//
// A file that is not such a database (not SQLite, damaged, foreign tables) is renamed
// aside as history.db.corrupt-<UTC time>, its -wal and -shm with it, with a message on
// stderr; a fresh one takes its place. Nothing is ever deleted. A store that could not
// be opened (a folder it may not write, a full disk) stays closed: writes and reads then
// do nothing and Error() says why.
//
// Every statement with a value in it is prepared and bound. Not thread-safe: one thread
// per store.
class HistoryStore {
public:
    static constexpr const char* FILE_NAME = "history.db";
    static constexpr int SCHEMA_VERSION = 6;

    enum class Access { READ_WRITE, READ_ONLY };

    // READ_ONLY opens an existing file only (a missing one reads as empty) and moves
    // nothing aside.
    HistoryStore(std::filesystem::path _file, Access _access);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    bool IsOpen() const { return db.IsOpen(); }
    bool IsWritable() const { return db.IsOpen() && writable; }
    // Why the store is closed or refuses writes; empty when it is fine.
    const std::string& Error() const { return error; }
    const std::filesystem::path& File() const { return file; }
    // Where a damaged file went; empty when none was moved.
    const std::filesystem::path& MovedAside() const { return movedAside; }

    // Each returns false (and sets Error) when the write failed.
    bool BeginSession(const SessionStart& _start, std::int64_t& _id);
    bool RecordAnswer(std::int64_t _sessionId, const AnswerRecord& _answer);
    bool EndSession(std::int64_t _sessionId, const SessionEnd& _end);

    // Every answer answered at or after _since, oldest first.
    void ForEachAnswer(UtcMillis _since, const std::function<void(const StoredAnswer&)>& _visit) const;

    // The last _count games that ended with an answer in them, the newest first.
    std::vector<FinishedGame> RecentGames(int _count) const;

    // The raw connection, for the queries of HistoryReport; nullptr when closed.
    sqlite3* Connection() const { return db.Get(); }

private:
    using Problem = Engine::Sqlite::Problem;
    using Checked = Engine::Sqlite::Checked;

    // Opening, step by step; each fails with what is wrong and whether the file is ours.
    void Open();
    Checked OpenAndCheck();
    Checked OpenFile();
    Engine::Result<std::set<std::string>, Problem> ReadTables() const;
    Checked CheckIntegrity() const;
    Engine::Result<int, Problem> ReadVersion() const;
    Checked PrepareForWriting();
    // The problem a failed call with _code leaves: damage makes the file not ours.
    Engine::Failure<Problem> Failed(int _code) const;
    Checked Migrate();
    void MoveAside(const std::string& _reason);
    void Close();
    bool Fail(const std::string& _what);

    std::filesystem::path file;
    Access access;
    Engine::Sqlite::Connection db;
    // The answer insert, prepared once: with the running totals' triggers compiled into
    // it, preparing costs more than the insert itself.
    std::unique_ptr<Engine::Sqlite::Statement> insertAnswer;
    bool writable = false;
    std::string error;
    std::filesystem::path movedAside;
};

// The eleven columns of an answer for a SELECT over `answers a` (a file read as found may
// predate some of them), and the answer they make, read from column _first on.
std::string AnswerColumns(sqlite3* _db);
AnswerRecord ReadAnswer(const Engine::Sqlite::Statement& _row, int _first);

} // namespace Numora::History
