// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class/ClassSchema.h"

namespace Numora::Server {

// "IF NOT EXISTS": a database taken back to an older schema by hand (as the migration
// tests do) may still hold these tables.
std::vector<std::string> ClassSchemaStatements(const SqlDialect& _dialect)
{
    const std::string id = _dialect.playerIdColumn;
    return {
        "CREATE TABLE IF NOT EXISTS teachers(" + id +
            ", name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE, email TEXT,"
            " password_hash TEXT NOT NULL, created TEXT NOT NULL)",
        // A session is known by the SHA-256 of its cookie; its CSRF token is no secret
        // from its own page, so it is kept as it is.
        "CREATE TABLE IF NOT EXISTS teacher_sessions(token_hash TEXT PRIMARY KEY, teacher_id BIGINT NOT NULL,"
        " csrf TEXT NOT NULL, expires TEXT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS teacher_sessions_expires ON teacher_sessions(expires)",
        "CREATE INDEX IF NOT EXISTS teacher_sessions_teacher ON teacher_sessions(teacher_id)",
        "CREATE TABLE IF NOT EXISTS classes(" + id +
            ", teacher_id BIGINT NOT NULL, name TEXT NOT NULL, join_code TEXT NOT NULL UNIQUE,"
            " show_names INTEGER NOT NULL, typed_names INTEGER NOT NULL, created TEXT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS classes_teacher ON classes(teacher_id, id)",
        "CREATE TABLE IF NOT EXISTS pupils(" + id +
            ", class_id BIGINT NOT NULL, name TEXT NOT NULL, name_key TEXT NOT NULL, pin_hash TEXT,"
            " pin_failures INTEGER NOT NULL, pin_paused_until TEXT, joined TEXT NOT NULL, last_batch TEXT,"
            " UNIQUE(class_id, name_key))",
        "CREATE INDEX IF NOT EXISTS pupils_joined ON pupils(joined)",
        "CREATE TABLE IF NOT EXISTS pupil_tokens(token_hash TEXT PRIMARY KEY, pupil_id BIGINT NOT NULL, created TEXT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS pupil_tokens_pupil ON pupil_tokens(pupil_id)",
        // One current assignment per class; a new one replaces it and its progress.
        "CREATE TABLE IF NOT EXISTS assignments(" + id +
            ", class_id BIGINT NOT NULL UNIQUE, set_code TEXT NOT NULL, due TEXT, goal_kind TEXT,"
            " goal_amount INTEGER, created TEXT NOT NULL)",
        // Recall in thousandths, so both back ends keep it exactly as integers; counts as
        // INTEGER, which PostgreSQL sums as bigint (a BIGINT's sum is numeric, and slow). The class
        // and its teacher (a pupil never changes class, nor a class its teacher) make a
        // class's heat map and a teacher's district view each one range of an index,
        // whatever the planner knows of the tables.
        "CREATE TABLE IF NOT EXISTS pupil_facts(pupil_id BIGINT NOT NULL, class_id BIGINT NOT NULL,"
        " teacher_id BIGINT NOT NULL,"
        " operation INTEGER NOT NULL, lhs INTEGER NOT NULL, rhs INTEGER NOT NULL, answers INTEGER NOT NULL,"
        " right_answers INTEGER NOT NULL, median_ms INTEGER, recall INTEGER, last_seen TEXT NOT NULL,"
        " PRIMARY KEY(pupil_id, operation, lhs, rhs))",
        "CREATE INDEX IF NOT EXISTS pupil_facts_class ON pupil_facts(class_id, operation, lhs, rhs)",
        "CREATE INDEX IF NOT EXISTS pupil_facts_teacher ON pupil_facts(teacher_id, class_id, operation, lhs, rhs)",
        "CREATE TABLE IF NOT EXISTS pupil_days(pupil_id BIGINT NOT NULL, day TEXT NOT NULL, answers BIGINT NOT NULL,"
        " seconds BIGINT NOT NULL, PRIMARY KEY(pupil_id, day))",
        "CREATE TABLE IF NOT EXISTS goal_days(pupil_id BIGINT NOT NULL, assignment_id BIGINT NOT NULL, day TEXT NOT NULL,"
        " answers BIGINT NOT NULL, seconds BIGINT NOT NULL, PRIMARY KEY(pupil_id, assignment_id, day))",
        "CREATE INDEX IF NOT EXISTS goal_days_assignment ON goal_days(assignment_id)",
        "CREATE TABLE IF NOT EXISTS pupil_batches(pupil_id BIGINT NOT NULL, key TEXT NOT NULL, received TEXT NOT NULL,"
        " PRIMARY KEY(pupil_id, key))",
    };
}

} // namespace Numora::Server
