// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Numora::Server {

// Teacher accounts and their signed-in sessions. Throws StoreError when the back end fails.
class TeacherStore {
public:
    struct Teacher {
        std::int64_t id = 0;
        std::string name;
        std::optional<std::string> email;
    };
    struct Account {
        Teacher teacher;
        std::string passwordHash;
    };
    struct Session {
        Teacher teacher;
        std::string csrf;
    };

    explicit TeacherStore(Database& _database);

    // The new teacher's id; nullopt when another has the same _nameKey.
    std::optional<std::int64_t> Add(const std::string& _name, const std::string& _nameKey,
                                    const std::optional<std::string>& _email, const std::string& _passwordHash,
                                    const std::string& _now);
    std::optional<Account> FindByName(const std::string& _nameKey);

    // Times are ClassTime moments.
    void StartSession(const std::string& _tokenHash, std::int64_t _teacherId, const std::string& _csrf,
                      const std::string& _expires);
    // The session's teacher unless it is unknown or expired at _now.
    std::optional<Session> FindSession(const std::string& _tokenHash, const std::string& _now);
    void EndSession(const std::string& _tokenHash);
    // Forgets the sessions expired before _now.
    void ForgetSessions(const std::string& _now);

private:
    Database& database;
};

} // namespace Numora::Server
