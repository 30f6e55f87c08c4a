// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/AddressLimits.h"
#include "server/ApiHandler.h"
#include "server/Database.h"
#include "server/ErrorThrottle.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"
#include "server/class/ClassSettings.h"
#include "server/class/ClassStore.h"
#include "server/class/PracticeStore.h"
#include "server/class/Secrets.h"
#include "server/class/TeacherStore.h"
#include "server/class/TryLimiter.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Numora::Server {

// The class routes of the API (docs/class.md): teachers' accounts, sessions, classes,
// pupils, assignments and reports under /v1/teach, the pupils' join under /v1/join and
// their own routes under /v1/pupil. Called from the worker pool, many threads at once.
class ClassApi {
public:
    static constexpr std::int64_t MAX_PUPILS = 100;
    static constexpr std::int64_t MAX_CLASSES = 100;
    static constexpr std::size_t MAX_BATCH_FACTS = 400;
    static constexpr std::chrono::hours SESSION_LIFE{24 * 7};

    ClassApi(Database& _database, ClassSettings _settings, ServerClock _wall, TryLimiter::Clock _steady,
             RateLimiter& _limiter, AddressLimits& _addressLimits);
    ApiResponse Handle(const ApiRequest& _request);

    // For `numora-server teacher add`: the new teacher's id, or nullopt when the name is
    // taken. Throws std::invalid_argument naming what is wrong with the name, e-mail or
    // password.
    std::optional<std::int64_t> AddTeacher(std::string_view _name, std::string_view _email, std::string_view _password);
    // Deletes the pupils past the retention setting, and expired sessions; the pupils gone.
    std::size_t ApplyRetention();

    // Parts of the teacher's side the handlers share (defined in ClassApi.cpp).
    struct Context;

private:
    using Json = nlohmann::json;
    using Segments = std::vector<std::string_view>;

    ApiResponse Route(const ApiRequest& _request);
    ApiResponse RouteTeacher(const ApiRequest& _request, const Segments& _path, std::string_view _query);

    // Teachers' accounts and sessions.
    ApiResponse SignUp(const ApiRequest& _request);
    ApiResponse SignIn(const ApiRequest& _request);
    ApiResponse SessionAnswer(const TeacherStore::Session& _session, int _status, const std::string& _cookie);
    std::optional<TeacherStore::Session> SessionOf(const ApiRequest& _request, std::string* _tokenHash = nullptr);

    // Classes, pupils and assignments (ClassApi.cpp).
    ApiResponse CreateClass(const TeacherStore::Session& _session, const ApiRequest& _request);
    ApiResponse ShowClass(const ClassStore::ClassInfo& _class, std::string_view _query);
    ApiResponse UpdateClass(const TeacherStore::Session& _session, const ClassStore::ClassInfo& _class,
                            const ApiRequest& _request);
    ApiResponse RotateCode(const TeacherStore::Session& _session, const ClassStore::ClassInfo& _class);
    ApiResponse AddPupil(const ClassStore::ClassInfo& _class, const ApiRequest& _request);
    ApiResponse SetAssignment(const ClassStore::ClassInfo& _class, const ApiRequest& _request);

    // The pupils' routes (PupilApi.cpp).
    ApiResponse LookUpCode(const ApiRequest& _request);
    ApiResponse Join(const ApiRequest& _request);
    ApiResponse ShowPupil(const ClassStore::PupilSession& _pupil, std::string_view _query);
    ApiResponse PostBatch(const ClassStore::PupilSession& _pupil, const ApiRequest& _request);
    ApiResponse RoutePupil(const ApiRequest& _request, const Segments& _path, std::string_view _query);
    // The join code's class, or the answer refusing it (404 or 429).
    std::optional<ClassStore::JoinClass> ClassOfCode(const Json& _body, const ApiRequest& _request,
                                                     ApiResponse& _refusal);

    // Reports (ClassReports.cpp).
    ApiResponse HeatMap(const ClassStore::ClassInfo& _class, std::string_view _query);
    ApiResponse District(const TeacherStore::Session& _session, std::string_view _query);
    ApiResponse Days(const ClassStore::ClassInfo& _class, std::string_view _query);
    ApiResponse Stuck(const ClassStore::ClassInfo& _class, std::string_view _query);
    ApiResponse PupilFacts(const ClassStore::ClassInfo& _class, std::int64_t _pupilId, std::string_view _query);
    ApiResponse Export(const ClassStore::ClassInfo& _class, std::string_view _query);

    std::string Now() const;
    std::string Today() const;
    ApiResponse Refuse(int _retryAfter, std::string_view _message);

    Database& database;
    ClassSettings settings;
    ServerClock wall;
    RateLimiter& limiter;
    AddressLimits& addressLimits;
    TeacherStore teachers;
    ClassStore classes;
    PracticeStore practice;
    SecretHasher hasher;
    // Wrong passwords per teacher name and per address; wrong PINs and join codes per
    // address (a pupil's own count is in the database).
    TryLimiter passwordsByName;
    TryLimiter passwordsByAddress;
    TryLimiter pinsByAddress;
    TryLimiter codesByAddress;
    // Pupils whose PIN is being checked: a second guess at the same time waits its turn,
    // so parallel guesses cannot outrun the count.
    std::mutex checkingMutex;
    std::set<std::int64_t> checking;
    // Checked against when a name is unknown, so a wrong name costs what a wrong password does.
    std::once_flag decoyOnce;
    std::string decoyHash;
    ErrorThrottle errorLog{"storage error"};
};

} // namespace Numora::Server
