// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class/TeacherStore.h"

#include "server/StoreAccess.h"

namespace Numora::Server {

using namespace StoreAccess;

// Keeps teachers and their sessions in two SQL tables; each method runs one statement with bound
// values. To sign in, a caller gets the password hash from FindByName, checks it itself and then
// calls StartSession; later requests find the teacher through FindSession. The object holds only a
// reference, so the database must outlive it.
TeacherStore::TeacherStore(Database& _database) : database(_database) {}

std::optional<std::int64_t> TeacherStore::Add(const std::string& _name, const std::string& _nameKey,
                                              const std::optional<std::string>& _email,
                                              const std::string& _passwordHash, const std::string& _now)
{
    // On a conflict the insert returns no row, which becomes nullopt. The database decides in a
    // single statement, so two teachers signing up under one name at once cannot both succeed, as
    // they could with a lookup before the insert.
    return Write(database, [&](SqlConnection& _connection) -> std::optional<std::int64_t> {
        const auto rows = _connection.Bind("INSERT INTO teachers(name, name_key, email, password_hash, created)"
                                           " VALUES($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING RETURNING id",
                                           {_name, _nameKey, Nullable(_email), _passwordHash, _now});
        return rows.empty() ? std::nullopt : std::optional(Number(rows[0][0]));
    });
}

std::optional<TeacherStore::Account> TeacherStore::FindByName(const std::string& _nameKey)
{
    return Read(database, [&](SqlConnection& _connection) -> std::optional<Account> {
        const auto rows = _connection.Bind("SELECT id, name, email, password_hash FROM teachers WHERE name_key = $1",
                                           {_nameKey});
        if (rows.empty()) {
            return std::nullopt;
        }
        // A NULL email stays nullopt, while the name and the hash fall back to empty text.
        return Account{.teacher = {.id = Number(rows[0][0]), .name = rows[0][1].value_or(""), .email = rows[0][2]},
                       .passwordHash = rows[0][3].value_or("")};
    });
}

void TeacherStore::StartSession(const std::string& _tokenHash, std::int64_t _teacherId, const std::string& _csrf,
                                const std::string& _expires)
{
    Write(database, [&](SqlConnection& _connection) {
        _connection.Bind("INSERT INTO teacher_sessions(token_hash, teacher_id, csrf, expires) VALUES($1, $2, $3, $4)",
                         {_tokenHash, _teacherId, _csrf, _expires});
        return true;
    });
}

// An unknown token and an expired one look the same to the caller. A session whose expires equals
// _now is already over, and ForgetSessions draws the line at the same instant.
std::optional<TeacherStore::Session> TeacherStore::FindSession(const std::string& _tokenHash, const std::string& _now)
{
    return Read(database, [&](SqlConnection& _connection) -> std::optional<Session> {
        const auto rows = _connection.Bind(
            "SELECT t.id, t.name, t.email, s.csrf FROM teacher_sessions s JOIN teachers t ON t.id = s.teacher_id"
            " WHERE s.token_hash = $1 AND s.expires > $2",
            {_tokenHash, _now});
        if (rows.empty()) {
            return std::nullopt;
        }
        return Session{.teacher = {.id = Number(rows[0][0]), .name = rows[0][1].value_or(""), .email = rows[0][2]},
                       .csrf = rows[0][3].value_or("")};
    });
}

// An unknown hash deletes no row and is no error, so signing out twice does no harm.
void TeacherStore::EndSession(const std::string& _tokenHash)
{
    Write(database, [&](SqlConnection& _connection) {
        _connection.Bind("DELETE FROM teacher_sessions WHERE token_hash = $1", {_tokenHash});
        return true;
    });
}

// FindSession already passes over these rows, so this frees space and changes nothing about who is
// signed in, whenever it runs.
void TeacherStore::ForgetSessions(const std::string& _now)
{
    Write(database, [&](SqlConnection& _connection) {
        _connection.Bind("DELETE FROM teacher_sessions WHERE expires <= $1", {_now});
        return true;
    });
}

} // namespace Numora::Server
