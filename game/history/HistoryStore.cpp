// SPDX-License-Identifier: GPL-3.0-or-later
// The answer history on disk. Sections:
//   [helpers]     schema steps, damage codes, stamps, outcome names
//   [opening]     Open, OpenAndCheck, Migrate, MoveAside of a damaged file, Fail
//   [writing]     BeginSession, RecordAnswer, EndSession
//   [reading]     ForEachAnswer
#include "game/history/HistoryStore.h"

#include "engine/store/PrivateFiles.h"
#include "engine/store/SqliteFile.h"

#include "game/history/FactsTable.h"
#include "game/history/SqlStatement.h"

#include <sqlite3.h>

#include <iostream>
#include <set>
#include <system_error>

namespace Numora::History {

namespace {

// Each step brings the schema from version N to N + 1, in one transaction. Steps are
// never edited once released: a later change is a new step.
constexpr const char* MIGRATIONS[] = {
    // 0 → 1: the two tables.
    "CREATE TABLE sessions("
    " id INTEGER PRIMARY KEY,"
    " mode TEXT NOT NULL,"
    " started_at INTEGER NOT NULL,"
    " ended_at INTEGER,"
    " final_score INTEGER,"
    " end_reason TEXT);"
    "CREATE TABLE answers("
    " id INTEGER PRIMARY KEY,"
    " session_id INTEGER NOT NULL REFERENCES sessions(id),"
    " answered_at INTEGER NOT NULL,"
    " task TEXT NOT NULL,"
    " operation TEXT NOT NULL,"
    " operations TEXT NOT NULL,"
    " tier TEXT NOT NULL,"
    " operation_count INTEGER NOT NULL,"
    " outcome TEXT NOT NULL CHECK (outcome IN ('correct', 'wrong', 'timeout')),"
    " response_ms INTEGER NOT NULL,"
    " time_limit_ms INTEGER,"
    " timer_slept INTEGER NOT NULL);",
    // 1 → 2: what the progress screen groups and sorts by, so it reads indexes only.
    "CREATE INDEX answers_by_time ON answers(answered_at, operation, tier, outcome, response_ms);"
    "CREATE INDEX answers_by_kind ON answers(operation, tier, response_ms, outcome, answered_at);",
    // 2 → 3: running totals kept by triggers, so opening the progress screen reads a few
    // dozen rows however long the history: answers per kind and operation count, per UTC
    // day, and per kind in 100 ms steps of response time (where the median lies).
    "CREATE TABLE kind_totals("
    " operation TEXT NOT NULL, tier TEXT NOT NULL, operation_count INTEGER NOT NULL,"
    " answers INTEGER NOT NULL, correct INTEGER NOT NULL, timed_out INTEGER NOT NULL,"
    " PRIMARY KEY (operation, tier, operation_count)) WITHOUT ROWID;"
    "CREATE TABLE day_totals(day INTEGER PRIMARY KEY, answers INTEGER NOT NULL, correct INTEGER NOT NULL);"
    "CREATE TABLE kind_time_steps("
    " operation TEXT NOT NULL, tier TEXT NOT NULL, step INTEGER NOT NULL, answers INTEGER NOT NULL,"
    " PRIMARY KEY (operation, tier, step)) WITHOUT ROWID;"
    "INSERT INTO kind_totals SELECT operation, tier, operation_count, COUNT(*), SUM(outcome = 'correct'),"
    " SUM(outcome = 'timeout') FROM answers GROUP BY 1, 2, 3;"
    "INSERT INTO day_totals SELECT answered_at / 86400000, COUNT(*), SUM(outcome = 'correct') FROM answers GROUP BY 1;"
    "INSERT INTO kind_time_steps SELECT operation, tier, response_ms / 100, COUNT(*) FROM answers GROUP BY 1, 2, 3;"
    "CREATE TRIGGER answers_count AFTER INSERT ON answers BEGIN"
    " INSERT INTO kind_totals VALUES (NEW.operation, NEW.tier, NEW.operation_count, 1, NEW.outcome = 'correct',"
    "  NEW.outcome = 'timeout') ON CONFLICT (operation, tier, operation_count) DO UPDATE SET answers = answers + 1,"
    "  correct = correct + excluded.correct, timed_out = timed_out + excluded.timed_out;"
    " INSERT INTO day_totals VALUES (NEW.answered_at / 86400000, 1, NEW.outcome = 'correct')"
    "  ON CONFLICT (day) DO UPDATE SET answers = answers + 1, correct = correct + excluded.correct;"
    " INSERT INTO kind_time_steps VALUES (NEW.operation, NEW.tier, NEW.response_ms / 100, 1)"
    "  ON CONFLICT (operation, tier, step) DO UPDATE SET answers = answers + 1;"
    " END;"
    "CREATE TRIGGER answers_uncount AFTER DELETE ON answers BEGIN"
    " UPDATE kind_totals SET answers = answers - 1, correct = correct - (OLD.outcome = 'correct'),"
    "  timed_out = timed_out - (OLD.outcome = 'timeout')"
    "  WHERE operation = OLD.operation AND tier = OLD.tier AND operation_count = OLD.operation_count;"
    " UPDATE day_totals SET answers = answers - 1, correct = correct - (OLD.outcome = 'correct')"
    "  WHERE day = OLD.answered_at / 86400000;"
    " UPDATE kind_time_steps SET answers = answers - 1"
    "  WHERE operation = OLD.operation AND tier = OLD.tier AND step = OLD.response_ms / 100;"
    " END;",
    // 3 → 4: the facts of every answer (filled for the answers kept so far, see FactsTable).
    FactsTable::SCHEMA_STEP,
    // 4 → 5: the same running totals per UTC day and per block of 16 days, so the week
    // and `numora stats --since` add up a few blocks and at most 15 days instead of
    // reading every answer since then.
    "CREATE TABLE kind_day_totals("
    " day INTEGER NOT NULL, operation TEXT NOT NULL, tier TEXT NOT NULL, operation_count INTEGER NOT NULL,"
    " answers INTEGER NOT NULL, correct INTEGER NOT NULL, timed_out INTEGER NOT NULL,"
    " PRIMARY KEY (day, operation, tier, operation_count)) WITHOUT ROWID;"
    "CREATE TABLE kind_day_steps("
    " day INTEGER NOT NULL, operation TEXT NOT NULL, tier TEXT NOT NULL, step INTEGER NOT NULL,"
    " answers INTEGER NOT NULL, PRIMARY KEY (day, operation, tier, step)) WITHOUT ROWID;"
    "INSERT INTO kind_day_totals SELECT answered_at / 86400000, operation, tier, operation_count, COUNT(*),"
    " SUM(outcome = 'correct'), SUM(outcome = 'timeout') FROM answers GROUP BY 1, 2, 3, 4;"
    "INSERT INTO kind_day_steps SELECT answered_at / 86400000, operation, tier, response_ms / 100, COUNT(*)"
    " FROM answers GROUP BY 1, 2, 3, 4;"
    "CREATE TRIGGER answers_count_by_day AFTER INSERT ON answers BEGIN"
    " INSERT INTO kind_day_totals VALUES (NEW.answered_at / 86400000, NEW.operation, NEW.tier, NEW.operation_count,"
    "  1, NEW.outcome = 'correct', NEW.outcome = 'timeout') ON CONFLICT (day, operation, tier, operation_count)"
    "  DO UPDATE SET answers = answers + 1, correct = correct + excluded.correct,"
    "  timed_out = timed_out + excluded.timed_out;"
    " INSERT INTO kind_day_steps VALUES (NEW.answered_at / 86400000, NEW.operation, NEW.tier, NEW.response_ms / 100, 1)"
    "  ON CONFLICT (day, operation, tier, step) DO UPDATE SET answers = answers + 1;"
    " END;"
    "CREATE TRIGGER answers_uncount_by_day AFTER DELETE ON answers BEGIN"
    " UPDATE kind_day_totals SET answers = answers - 1, correct = correct - (OLD.outcome = 'correct'),"
    "  timed_out = timed_out - (OLD.outcome = 'timeout') WHERE day = OLD.answered_at / 86400000"
    "  AND operation = OLD.operation AND tier = OLD.tier AND operation_count = OLD.operation_count;"
    " UPDATE kind_day_steps SET answers = answers - 1 WHERE day = OLD.answered_at / 86400000"
    "  AND operation = OLD.operation AND tier = OLD.tier AND step = OLD.response_ms / 100;"
    " END;"
    "CREATE TABLE kind_block_totals("
    " block INTEGER NOT NULL, operation TEXT NOT NULL, tier TEXT NOT NULL, operation_count INTEGER NOT NULL,"
    " answers INTEGER NOT NULL, correct INTEGER NOT NULL, timed_out INTEGER NOT NULL,"
    " PRIMARY KEY (block, operation, tier, operation_count)) WITHOUT ROWID;"
    "CREATE TABLE kind_block_steps("
    " block INTEGER NOT NULL, operation TEXT NOT NULL, tier TEXT NOT NULL, step INTEGER NOT NULL,"
    " answers INTEGER NOT NULL, PRIMARY KEY (block, operation, tier, step)) WITHOUT ROWID;"
    "INSERT INTO kind_block_totals SELECT answered_at / 1382400000, operation, tier, operation_count, COUNT(*),"
    " SUM(outcome = 'correct'), SUM(outcome = 'timeout') FROM answers GROUP BY 1, 2, 3, 4;"
    "INSERT INTO kind_block_steps SELECT answered_at / 1382400000, operation, tier, response_ms / 100, COUNT(*)"
    " FROM answers GROUP BY 1, 2, 3, 4;"
    "CREATE TRIGGER answers_count_by_block AFTER INSERT ON answers BEGIN"
    " INSERT INTO kind_block_totals VALUES (NEW.answered_at / 1382400000, NEW.operation, NEW.tier, NEW.operation_count,"
    "  1, NEW.outcome = 'correct', NEW.outcome = 'timeout') ON CONFLICT (block, operation, tier, operation_count)"
    "  DO UPDATE SET answers = answers + 1, correct = correct + excluded.correct,"
    "  timed_out = timed_out + excluded.timed_out;"
    " INSERT INTO kind_block_steps VALUES (NEW.answered_at / 1382400000, NEW.operation, NEW.tier, NEW.response_ms / 100, 1)"
    "  ON CONFLICT (block, operation, tier, step) DO UPDATE SET answers = answers + 1;"
    " END;"
    "CREATE TRIGGER answers_uncount_by_block AFTER DELETE ON answers BEGIN"
    " UPDATE kind_block_totals SET answers = answers - 1, correct = correct - (OLD.outcome = 'correct'),"
    "  timed_out = timed_out - (OLD.outcome = 'timeout') WHERE block = OLD.answered_at / 1382400000"
    "  AND operation = OLD.operation AND tier = OLD.tier AND operation_count = OLD.operation_count;"
    " UPDATE kind_block_steps SET answers = answers - 1 WHERE block = OLD.answered_at / 1382400000"
    "  AND operation = OLD.operation AND tier = OLD.tier AND step = OLD.response_ms / 100;"
    " END;",
    // 5 → 6: how each answer was given; the answers kept so far were all picked.
    "ALTER TABLE answers ADD COLUMN input TEXT NOT NULL DEFAULT 'choosing'"
    " CHECK (input IN ('choosing', 'typing'));",
};
static_assert(std::size(MIGRATIONS) == HistoryStore::SCHEMA_VERSION);

bool IsDamage(int _code)
{
    const int primary = _code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

} // namespace

std::string AnswerColumns(sqlite3* _db)
{
    // A file opened only for reading may predate the input column: its answers were picked.
    SqlStatement column(_db, "SELECT 1 FROM pragma_table_info('answers') WHERE name = 'input'");
    const bool hasInput = column.Prepared() && column.Step() == SQLITE_ROW;
    return std::string("a.answered_at, a.task, a.operation, a.operations, a.tier, a.operation_count, a.outcome,"
                       " a.response_ms, a.time_limit_ms, a.timer_slept, ") +
           (hasInput ? "a.input" : "'choosing'");
}

AnswerRecord ReadAnswer(const SqlStatement& _row, int _first)
{
    AnswerRecord answer;
    answer.answeredAt = _row.Int(_first);
    answer.task = _row.Text(_first + 1);
    answer.operation = _row.Text(_first + 2);
    answer.operations = _row.Text(_first + 3);
    answer.tier = _row.Text(_first + 4);
    answer.operationCount = static_cast<std::int32_t>(_row.Int(_first + 5));
    answer.outcome = OutcomeFromName(_row.Text(_first + 6)).value_or(Outcome::WRONG);
    answer.responseMs = _row.Int(_first + 7);
    if (!_row.IsNull(_first + 8)) {
        answer.timeLimitMs = _row.Int(_first + 8);
    }
    answer.timerSlept = _row.Int(_first + 9) != 0;
    answer.input = Data::AnswerInputFromName(_row.Text(_first + 10)).value_or(Data::AnswerInput::CHOOSING);
    return answer;
}

const char* OutcomeName(Outcome _outcome)
{
    switch (_outcome) {
    case Outcome::CORRECT: return "correct";
    case Outcome::WRONG: return "wrong";
    case Outcome::TIMEOUT: return "timeout";
    }
    return "wrong";
}

std::optional<Outcome> OutcomeFromName(const std::string& _name)
{
    for (Outcome outcome : {Outcome::CORRECT, Outcome::WRONG, Outcome::TIMEOUT}) {
        if (_name == OutcomeName(outcome)) {
            return outcome;
        }
    }
    return std::nullopt;
}

HistoryStore::HistoryStore(std::filesystem::path _file, Access _access) : file(std::move(_file)), access(_access)
{
    Open();
}

HistoryStore::~HistoryStore() { Close(); }

void HistoryStore::Close()
{
    insertAnswer.reset();
    db.Close();
}

void HistoryStore::Open()
{
    std::error_code fsError;
    if (access == Access::READ_ONLY && !std::filesystem::exists(file, fsError)) {
        return; // nothing recorded yet
    }
    if (access == Access::READ_WRITE && file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), fsError);
        if (fsError) {
            error = "cannot create the folder " + file.parent_path().string() + ": " + fsError.message();
            return;
        }
    }
    const Checked opened = OpenAndCheck();
    if (opened.Ok()) {
        return;
    }
    Close();
    if (!opened.Error().notOurs || access == Access::READ_ONLY) {
        error = "history " + file.string() + " could not be opened: " + opened.Error().reason;
        return;
    }
    MoveAside(opened.Error().reason);
    if (movedAside.empty()) {
        return;
    }
    if (const Checked fresh = OpenAndCheck(); !fresh.Ok()) {
        Close();
        error = "history " + file.string() + " could not be created: " + fresh.Error().reason;
    }
}

Engine::Failure<HistoryStore::Problem> HistoryStore::Failed(int _code) const
{
    return Engine::Fail(Problem{IsDamage(_code), db.Error()});
}

HistoryStore::Checked HistoryStore::OpenAndCheck()
{
    NUMORA_TRY(OpenFile());
    // The first read of the schema is where a file that is not SQLite shows.
    auto tables = ReadTables();
    if (!tables.Ok()) {
        return Engine::Fail(std::move(tables).TakeError());
    }
    const bool ours = tables.Value().contains("sessions") && tables.Value().contains("answers");
    if (!tables.Value().empty() && !ours) {
        return Engine::Fail(Problem{true, "it is an SQLite database without the sessions and answers tables"});
    }
    // The integrity check reads every page: worth it once per run on the writer's own
    // thread, not each time the progress screen opens.
    if (ours && access == Access::READ_WRITE) {
        NUMORA_TRY(CheckIntegrity());
    }
    auto version = ReadVersion();
    if (!version.Ok()) {
        return Engine::Fail(std::move(version).TakeError());
    }
    if (access == Access::READ_ONLY) {
        writable = false;
        return {};
    }
    if (version.Value() > SCHEMA_VERSION) {
        // A later game's file: reading is fine, writing could break what it relies on.
        error = "history " + file.string() + " has schema version " + std::to_string(version.Value()) +
                ", newer than this game's " + std::to_string(SCHEMA_VERSION) + "; nothing is recorded";
        writable = false;
        return {};
    }
    NUMORA_TRY(PrepareForWriting());
    writable = true;
    return {};
}

HistoryStore::Checked HistoryStore::OpenFile()
{
    const int flags = access == Access::READ_WRITE ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
    if (access == Access::READ_WRITE) {
        // The player's answers are private: a new file is 0600 (SQLite gives its journal
        // files the same permissions). When this fails, the open below reports why.
        (void)Engine::CreatePrivateFile(file);
    }
    // Open also sets the short wait for another copy of the game finishing its own write.
    int rc = db.Open(file, flags);
    if (rc != SQLITE_OK && access == Access::READ_ONLY) {
        rc = db.Open(file, SQLITE_OPEN_READONLY);
    }
    if (rc != SQLITE_OK) {
        return Failed(rc);
    }
    return {};
}

Engine::Result<std::set<std::string>, HistoryStore::Problem> HistoryStore::ReadTables() const
{
    SqlStatement list(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    if (!list.Prepared()) {
        return Failed(list.PrepareCode());
    }
    std::set<std::string> tables;
    int rc = SQLITE_OK;
    while ((rc = list.Step()) == SQLITE_ROW) {
        tables.insert(list.Text(0));
    }
    if (rc != SQLITE_DONE) {
        return Failed(rc);
    }
    return tables;
}

HistoryStore::Checked HistoryStore::CheckIntegrity() const
{
    SqlStatement check(db, "PRAGMA quick_check");
    if (!check.Prepared()) {
        return Failed(check.PrepareCode());
    }
    if (const int rc = check.Step(); rc != SQLITE_ROW) {
        return Failed(rc);
    }
    if (check.Text(0) != "ok") {
        return Engine::Fail(Problem{true, "integrity check: " + check.Text(0)});
    }
    return {};
}

Engine::Result<int, HistoryStore::Problem> HistoryStore::ReadVersion() const
{
    SqlStatement pragma(db, "PRAGMA user_version");
    if (!pragma.Prepared() || pragma.Step() != SQLITE_ROW) {
        return Failed(SQLITE_ERROR);
    }
    return static_cast<int>(pragma.Int(0));
}

HistoryStore::Checked HistoryStore::PrepareForWriting()
{
    // Committed answers survive a killed process in WAL mode with NORMAL sync; only a
    // power cut may cost the last few, and it never corrupts the file.
    if (db.Exec("PRAGMA journal_mode=WAL") != SQLITE_OK || db.Exec("PRAGMA synchronous=NORMAL") != SQLITE_OK) {
        return Failed(db.ErrorCode());
    }
    return Migrate();
}

HistoryStore::Checked HistoryStore::Migrate()
{
    for (;;) {
        int version = 0;
        {
            SqlStatement pragma(db, "PRAGMA user_version");
            if (!pragma.Prepared() || pragma.Step() != SQLITE_ROW) {
                return Engine::Fail(Problem{false, db.Error()});
            }
            version = static_cast<int>(pragma.Int(0));
        }
        if (version >= SCHEMA_VERSION) {
            return {};
        }
        // PRAGMA takes no bound values; the number is ours, not outside input.
        const std::string setVersion = "PRAGMA user_version = " + std::to_string(version + 1);
        std::string stepWhy;
        if (db.Exec("BEGIN IMMEDIATE") != SQLITE_OK || db.Exec(MIGRATIONS[version]) != SQLITE_OK ||
            !FactsTable::AfterSchemaStep(db.Get(), MIGRATIONS[version], stepWhy) || db.Exec(setVersion.c_str()) != SQLITE_OK ||
            db.Exec("COMMIT") != SQLITE_OK) {
            Problem problem{false, "schema step " + std::to_string(version) + " to " + std::to_string(version + 1) + ": " +
                                       (stepWhy.empty() ? db.Error() : stepWhy)};
            db.Exec("ROLLBACK");
            return Engine::Fail(std::move(problem));
        }
    }
}

void HistoryStore::MoveAside(const std::string& _reason)
{
    std::string why;
    const std::filesystem::path target = Engine::Sqlite::MoveAside(file, why);
    if (target.empty()) {
        error = "the damaged history " + file.string() + " could not be moved aside (" + why + ")";
        std::cerr << "History: " << file.string() << " is not a usable history (" << _reason
                  << ") and could not be moved aside (" << why << "); nothing is recorded.\n";
        return;
    }
    if (!why.empty()) {
        error = "a journal of the damaged history could not be moved aside (" + why + ")";
        std::cerr << "History: " << error << "; nothing is recorded.\n";
        return;
    }
    movedAside = target;
    std::cerr << "History: " << file.string() << " is not a usable history (" << _reason << "). It was moved to "
              << target.string() << "; a new history starts.\n";
}

bool HistoryStore::Fail(const std::string& _what)
{
    error = "history " + file.string() + ": " + _what + ": " + (db.IsOpen() ? db.Error() : "closed");
    return false;
}

bool HistoryStore::BeginSession(const SessionStart& _start, std::int64_t& _id)
{
    if (!IsWritable()) {
        return false;
    }
    SqlStatement insert(db, "INSERT INTO sessions(mode, started_at) VALUES (?1, ?2)");
    if (!insert.Prepared()) {
        return Fail("prepare a session");
    }
    insert.Bind(1, _start.mode).Bind(2, _start.startedAt);
    if (insert.Step() != SQLITE_DONE) {
        return Fail("record a session");
    }
    _id = db.LastInsertId();
    return true;
}

bool HistoryStore::RecordAnswer(std::int64_t _sessionId, const AnswerRecord& _answer)
{
    if (!IsWritable()) {
        return false;
    }
    if (!insertAnswer) {
        insertAnswer = std::make_unique<SqlStatement>(
            db, "INSERT INTO answers(session_id, answered_at, task, operation, operations, tier, operation_count,"
                " outcome, response_ms, time_limit_ms, timer_slept, input)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    }
    SqlStatement& insert = *insertAnswer;
    if (!insert.Prepared()) {
        Fail("prepare an answer");
        insertAnswer.reset();
        return false;
    }
    // The answer and its facts commit together.
    if (db.Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        return Fail("start an answer");
    }
    insert.Bind(1, _sessionId)
        .Bind(2, _answer.answeredAt)
        .Bind(3, _answer.task)
        .Bind(4, _answer.operation)
        .Bind(5, _answer.operations)
        .Bind(6, _answer.tier)
        .Bind(7, static_cast<std::int64_t>(_answer.operationCount))
        .Bind(8, std::string_view(OutcomeName(_answer.outcome)))
        .Bind(9, _answer.responseMs)
        .Bind(10, _answer.timeLimitMs)
        .Bind(11, static_cast<std::int64_t>(_answer.timerSlept ? 1 : 0))
        .Bind(12, std::string_view(Data::AnswerInputName(_answer.input)));
    const bool recorded = insert.Step() == SQLITE_DONE;
    // Reset at once, so the statement holds no part of the transaction whatever SQLite decides.
    insert.Reset();
    if (!recorded || !FactsTable::Record(db.Get(), db.LastInsertId(), _answer.task) || db.Exec("COMMIT") != SQLITE_OK) {
        const bool failed = Fail("record an answer");
        db.Exec("ROLLBACK");
        return failed;
    }
    return true;
}

bool HistoryStore::EndSession(std::int64_t _sessionId, const SessionEnd& _end)
{
    if (!IsWritable()) {
        return false;
    }
    SqlStatement update(db, "UPDATE sessions SET ended_at = ?2, final_score = ?3, end_reason = ?4 WHERE id = ?1");
    if (!update.Prepared()) {
        return Fail("prepare a session end");
    }
    update.Bind(1, _sessionId).Bind(2, _end.endedAt).Bind(3, static_cast<std::int64_t>(_end.finalScore)).Bind(4, _end.reason);
    if (update.Step() != SQLITE_DONE) {
        return Fail("record a session end");
    }
    return true;
}

std::vector<FinishedGame> HistoryStore::RecentGames(int _count) const
{
    std::vector<FinishedGame> games;
    if (!db.IsOpen() || _count <= 0) {
        return games;
    }
    SqlStatement rows(db, "SELECT s.mode, s.ended_at, s.final_score FROM sessions s"
                          " WHERE s.ended_at IS NOT NULL AND EXISTS (SELECT 1 FROM answers a WHERE a.session_id = s.id)"
                          " ORDER BY s.ended_at DESC, s.id DESC LIMIT ?1");
    if (!rows.Prepared()) {
        return games;
    }
    rows.Bind(1, static_cast<std::int64_t>(_count));
    while (rows.Step() == SQLITE_ROW) {
        games.push_back({rows.Text(0), rows.Int(1), static_cast<std::int32_t>(rows.Int(2))});
    }
    return games;
}

void HistoryStore::ForEachAnswer(UtcMillis _since, const std::function<void(const StoredAnswer&)>& _visit) const
{
    if (!db.IsOpen()) {
        return;
    }
    const std::string sql = "SELECT a.session_id, s.mode, " + AnswerColumns(db.Get()) +
                            " FROM answers a JOIN sessions s ON s.id = a.session_id"
                            " WHERE a.answered_at >= ?1 ORDER BY a.answered_at, a.id";
    SqlStatement rows(db, sql.c_str());
    if (!rows.Prepared()) {
        return;
    }
    rows.Bind(1, _since);
    while (rows.Step() == SQLITE_ROW) {
        StoredAnswer stored;
        stored.sessionId = rows.Int(0);
        stored.mode = rows.Text(1);
        stored.answer = ReadAnswer(rows, 2);
        _visit(stored);
    }
}

} // namespace Numora::History
