// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/HistoryStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A temporary folder for one history.db, with helpers that write answers straight
// through the store and read the file back with plain SQL.
class HistoryFixture : public ::testing::Test {
public: // the tables of cases below call the helpers
    // The process id and the test name keep parallel runs and different tests in separate folders.
    // A leftover folder with the same name is removed first, so each test starts without a
    // database.
    HistoryFixture()
        : dir(std::filesystem::temp_directory_path() /
              ("numora-history-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // Members of a derived fixture are destroyed before this runs, so a store held there is
    // already gone when its folder is deleted.
    ~HistoryFixture() override { std::filesystem::remove_all(dir); }

    std::filesystem::path File() const { return dir / Numora::History::HistoryStore::FILE_NAME; }

    // Fills the fields that the tests don't vary with fixed values. The operation name also serves
    // as the list of operations, whatever the operation count.
    static Numora::History::AnswerRecord Answer(const char* _operation, const char* _tier,
                                                Numora::History::Outcome _outcome, std::int64_t _responseMs,
                                                Numora::History::UtcMillis _at, int _operationCount = 1)
    {
        Numora::History::AnswerRecord answer;
        answer.answeredAt = _at;
        answer.task = "2 + 3";
        answer.operation = _operation;
        answer.operations = _operation;
        answer.tier = _tier;
        answer.operationCount = _operationCount;
        answer.outcome = _outcome;
        answer.responseMs = _responseMs;
        answer.timeLimitMs = 5000;
        return answer;
    }

    // One plain SQL value of the file, as text ("" for none).
    std::string Scalar(const std::string& _sql) const
    {
        sqlite3* db = nullptr;
        std::string value;
        // Opening read-only never creates a missing file; that case ends as an empty string, like
        // a failed query or a NULL value.
        if (sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, _sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                // The text belongs to the statement, so it is copied before the statement is
                // finalized.
                value = text != nullptr ? text : "";
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return value;
    }

    void Exec(const std::string& _sql) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, _sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error != nullptr ? error : "";
        sqlite3_free(error);
        // Cleanup comes before the check because a failed ASSERT returns at once; the message was
        // copied for the same reason, before its buffer was freed.
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    std::filesystem::path dir;
};
