// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/ApiHandler.h"
#include "server/BoardTable.h"
#include "server/Database.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace Numora::Server::Tests {

// The back ends every server test runs on. PostgreSQL needs NUMORA_TEST_POSTGRES, a libpq
// address of a scratch cluster (scripts/test starts one); without it those cases skip.
enum class BackEnd { SQLITE, POSTGRESQL };
std::string BackEndName(const testing::TestParamInfo<BackEnd>& _info);

// A fresh, empty database for one test: an SQLite file in a temporary folder, or a
// schema of its own in the PostgreSQL cluster (dropped at the end).
class ScratchDatabase {
public:
    explicit ScratchDatabase(BackEnd _backEnd);
    ~ScratchDatabase();
    // What --db takes; empty when the back end is not available here.
    const std::string& Location() const { return location; }
    const std::filesystem::path& Folder() const { return folder; }

private:
    BackEnd backEnd;
    std::filesystem::path folder;
    std::string schema;
    std::string location;
};

// The API over a scratch database with manual clocks, called without sockets.
class ServerTest : public testing::TestWithParam<BackEnd> {
protected:
    void SetUp() override;

    struct Reply {
        int status = 0;
        nlohmann::json body;
    };
    Reply Call(const std::string& _method, const std::string& _target, const std::string& _body = "",
               const std::string& _token = "");
    // A new player's token; fails the test when the server refuses.
    std::string Join(const std::string& _name);
    Reply Post(const std::string& _board, std::int64_t _score, const std::string& _token, const std::string& _key);
    void Tick(std::chrono::milliseconds _step);

    std::chrono::system_clock::time_point wallNow = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14};
    std::chrono::steady_clock::time_point steadyNow{};
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<Database> database;
    std::unique_ptr<ScoreStore> store;
    std::unique_ptr<RateLimiter> limiter;
    std::unique_ptr<AddressLimits> addressLimits;
    std::unique_ptr<ApiHandler> api;
    int keys = 0;
};

inline const std::string QUIZ = NUMORA_BOARD_QUIZ;
inline const std::string PRACTICE = NUMORA_BOARD_PRACTICE;
inline const std::string ANTI = NUMORA_BOARD_PRACTICE_ANTIRECORD;
inline const std::string MARATHON = NUMORA_BOARD_MARATHON;

} // namespace Numora::Server::Tests
