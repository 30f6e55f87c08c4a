// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/HistoryRecords.h"
#include "game/learning/Fact.h"

#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace Numora::History {

class HistoryStore;

// The facts of every answer, in the table answer_facts beside answers: one row per binary
// operation of the task (see Learning::FactsOfTask), numbered from 0 in that order. The
// store writes an answer's facts in the same transaction as the answer; the schema step
// that brings the table fills it for the answers already kept, from their task text. A
// text that is not a task of this game (none is, but a file can be edited) has no facts.
namespace FactsTable {

// The schema step that adds the table.
inline constexpr const char* SCHEMA_STEP =
    "CREATE TABLE answer_facts("
    " answer_id INTEGER NOT NULL REFERENCES answers(id),"
    " position INTEGER NOT NULL,"
    " operation TEXT NOT NULL,"
    " left_operand INTEGER NOT NULL,"
    " right_operand INTEGER NOT NULL,"
    " PRIMARY KEY (answer_id, position)) WITHOUT ROWID;"
    "CREATE INDEX answer_facts_by_fact ON answer_facts(operation, left_operand, right_operand);"
    "CREATE TRIGGER answers_unfact AFTER DELETE ON answers BEGIN"
    " DELETE FROM answer_facts WHERE answer_id = OLD.id;"
    " END;";

// After the schema step _step has run inside the migration's transaction: when it was the
// one above, fills the facts of the answers already kept. False (with SQLite's message in
// _why) when that failed.
bool AfterSchemaStep(sqlite3* _db, const char* _step, std::string& _why);

// The facts of the answer _answerId, from its task text.
bool Record(sqlite3* _db, std::int64_t _answerId, const std::string& _task);

} // namespace FactsTable

// One answer with its facts, as read back for the learner model.
struct FactsAnswer {
    std::string mode;
    AnswerRecord answer;
    std::vector<Learning::Fact> facts;
};

// Every answer, oldest first, with its facts. A file from before the table (read without
// being brought forward) gets them from the task text, as the schema step would.
void ForEachFactsAnswer(const HistoryStore& _store, const std::function<void(const FactsAnswer&)>& _visit);

} // namespace Numora::History
