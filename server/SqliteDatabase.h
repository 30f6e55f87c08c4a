// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/Database.h"

#include <filesystem>

namespace Numora::Server {

// The embedded back end: one SQLite file in WAL mode, so readers never wait for the
// writer. Writers of one process queue on the write lock; a second process on the same
// file waits on the file's busy timeout.
class SqliteDatabase final : public Database {
public:
    SqliteDatabase(std::filesystem::path _file, std::chrono::milliseconds _timeout, bool _syncEveryCommit);

protected:
    std::unique_ptr<SqlConnection> Connect() override;

private:
    std::filesystem::path file;
    std::chrono::milliseconds timeout;
    bool syncEveryCommit;
};

} // namespace Numora::Server
