// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/Database.h"

namespace Numora::Server {

// PostgreSQL through libpq, for a server that outgrows one file or runs as several
// processes: every statement is prepared on each new connection, writers of different
// players run in parallel and one player's posts queue on that player's row lock.
class PostgresDatabase final : public Database {
public:
    // A libpq connection address (postgresql://user@host:port/db?host=/socket/dir).
    PostgresDatabase(std::string _address, std::chrono::milliseconds _timeout);

protected:
    std::unique_ptr<SqlConnection> Connect() override;

private:
    std::string address;
    std::chrono::milliseconds timeout;
};

} // namespace Numora::Server
