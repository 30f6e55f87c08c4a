// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ServerFixture.h"

#include "server/AddressLimits.h"
#include "server/Database.h"
#include "server/RateLimiter.h"
#include "server/class/ClassApi.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>

namespace Numora::Server::Tests {

// Who a request comes from: a teacher's cookie and CSRF token, a pupil's token.
struct Caller {
    std::string cookie;
    std::string csrf;
    std::string bearer;
    std::string address = "192.0.2.10";
};

// The class routes over a scratch database with manual clocks and cheap hashes, called
// without sockets.
class ClassTest : public testing::TestWithParam<BackEnd> {
protected:
    struct Reply {
        int status = 0;
        nlohmann::json body;
        ApiResponse raw;
    };

    void SetUp() override;
    // Rebuilds the API over the same database, with other settings.
    void Restart(const ClassSettings& _settings);

    Reply Call(const std::string& _method, const std::string& _target, const nlohmann::json& _body = nullptr,
               const Caller& _caller = {});
    // A teacher (made when new) signed in.
    Caller Teacher(const std::string& _name);
    // A class of the teacher's: its id and join code.
    std::pair<std::int64_t, std::string> MakeClass(const Caller& _teacher, const std::string& _name,
                                                   const nlohmann::json& _options = nlohmann::json::object());
    std::int64_t AddPupil(const Caller& _teacher, std::int64_t _classId, const std::string& _name);
    // The pupil's token after joining with a PIN; fails the test when refused.
    Caller JoinAs(const std::string& _code, std::int64_t _pupilId, const std::string& _pin);
    // One fact of a batch.
    static nlohmann::json Fact(const std::string& _fact, int _answers, int _right, const std::string& _lastSeen,
                               double _recall = 0.5);
    void Tick(std::chrono::seconds _step);

    std::chrono::system_clock::time_point wallNow = std::chrono::sys_days{std::chrono::year{2026} / 10 / 5};
    std::chrono::steady_clock::time_point steadyNow{};
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<Database> database;
    std::unique_ptr<RateLimiter> limiter;
    std::unique_ptr<AddressLimits> addressLimits;
    std::unique_ptr<ClassApi> api;
};

} // namespace Numora::Server::Tests
