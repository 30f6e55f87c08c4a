// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/history/FactsTable.h"

#include "engine/store/SqliteFile.h"
#include "game/history/HistoryStore.h"
#include "game/history/SqlStatement.h"

#include <sqlite3.h>

#include <cstring>

namespace Numora::History {

namespace FactsTable {

namespace {

bool Insert(SqlStatement& _insert, std::int64_t _answerId, const std::string& _task)
{
    const std::vector<Learning::Fact> facts = Learning::FactsOfTask(_task);
    for (std::size_t i = 0; i < facts.size(); ++i) {
        _insert.Reset();
        _insert.Bind(1, _answerId)
            .Bind(2, static_cast<std::int64_t>(i))
            .Bind(3, Data::OperationName(facts[i].operation))
            .Bind(4, std::int64_t{facts[i].left})
            .Bind(5, std::int64_t{facts[i].right});
        if (_insert.Step() != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

constexpr const char* INSERT_SQL =
    "INSERT INTO answer_facts(answer_id, position, operation, left_operand, right_operand) VALUES (?1, ?2, ?3, ?4, ?5)";

} // namespace

bool AfterSchemaStep(sqlite3* _db, const char* _step, std::string& _why)
{
    if (std::strcmp(_step, SCHEMA_STEP) != 0) {
        return true;
    }
    SqlStatement answers(_db, "SELECT id, task FROM answers ORDER BY id");
    SqlStatement insert(_db, INSERT_SQL);
    if (!answers.Prepared() || !insert.Prepared()) {
        _why = Engine::Sqlite::ErrorOf(_db);
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = answers.Step()) == SQLITE_ROW) {
        if (!Insert(insert, answers.Int(0), answers.Text(1))) {
            _why = Engine::Sqlite::ErrorOf(_db);
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        _why = Engine::Sqlite::ErrorOf(_db);
        return false;
    }
    return true;
}

bool Record(sqlite3* _db, std::int64_t _answerId, const std::string& _task)
{
    SqlStatement insert(_db, INSERT_SQL);
    return insert.Prepared() && Insert(insert, _answerId, _task);
}

} // namespace FactsTable

void ForEachFactsAnswer(const HistoryStore& _store, const std::function<void(const FactsAnswer&)>& _visit)
{
    sqlite3* db = _store.Connection();
    if (db == nullptr) {
        return;
    }
    bool hasTable = false;
    {
        SqlStatement check(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'answer_facts'");
        hasTable = check.Prepared() && check.Step() == SQLITE_ROW;
    }
    // The answers in the store's order, each with its facts from the table when it has one.
    SqlStatement facts(db, hasTable ? "SELECT operation, left_operand, right_operand FROM answer_facts"
                                      " WHERE answer_id = ?1 ORDER BY position"
                                    : "SELECT 1");
    const std::string sql = "SELECT a.id, s.mode, " + AnswerColumns(db) +
                            " FROM answers a JOIN sessions s ON s.id = a.session_id ORDER BY a.answered_at, a.id";
    SqlStatement rows(db, sql.c_str());
    if (!rows.Prepared() || !facts.Prepared()) {
        return;
    }
    FactsAnswer row;
    while (rows.Step() == SQLITE_ROW) {
        row.mode = rows.Text(1);
        row.answer = ReadAnswer(rows, 2);
        row.facts.clear();
        if (hasTable) {
            facts.Reset();
            facts.Bind(1, rows.Int(0));
            while (facts.Step() == SQLITE_ROW) {
                const auto operation = Data::OperationFromName(facts.Text(0));
                if (operation) {
                    row.facts.push_back({*operation, static_cast<std::int32_t>(facts.Int(1)),
                                         static_cast<std::int32_t>(facts.Int(2))});
                }
            }
        } else {
            row.facts = Learning::FactsOfTask(row.answer.task);
        }
        _visit(row);
    }
}

} // namespace Numora::History
