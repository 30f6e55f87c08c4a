// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassFixture.h"

namespace Numora::Server::Tests {

using nlohmann::json;

// Sets up the class API over a scratch database and gives tests short ways to act as teacher or
// pupil. Call turns its arguments into an ApiRequest and hands it straight to the API; the other
// helpers build on it and return a Caller or an id for the next request. The clocks are fixture
// members read through lambdas, so moving them is seen at once. Restart comes last because it
// dereferences the database and both limiters.
void ClassTest::SetUp()
{
    scratch = std::make_unique<ScratchDatabase>(GetParam());
    // GTEST_SKIP returns from this function with database and api still null, so a derived SetUp
    // must check IsSkipped before going on.
    if (scratch->Location().empty()) {
        GTEST_SKIP() << "no PostgreSQL cluster (NUMORA_TEST_POSTGRES) here";
    }
    database = Database::Open(scratch->Location());
    limiter = std::make_unique<RateLimiter>([this] { return steadyNow; });
    addressLimits = std::make_unique<AddressLimits>([this] { return steadyNow; });
    Restart({.teacherSignup = true, .passwordCost = PasswordCost::MINIMAL});
}

// The limiters belong to the fixture and are passed in, so their counts outlive a rebuild, as do
// the database's rows.
void ClassTest::Restart(const ClassSettings& _settings)
{
    api = std::make_unique<ClassApi>(
        *database, _settings, [this] { return wallNow; }, [this] { return steadyNow; }, *limiter, *addressLimits);
}

ClassTest::Reply ClassTest::Call(const std::string& _method, const std::string& _target, const json& _body,
                                 const Caller& _caller)
{
    // A null body means no body and no content type. The session cookie is sent behind another
    // one, so the server has to find its own by name.
    ApiRequest request{.method = _method,
                       .target = _target,
                       .authorization = _caller.bearer.empty() ? "" : "Bearer " + _caller.bearer,
                       .body = _body.is_null() ? "" : _body.dump(),
                       .address = _caller.address,
                       .cookie = _caller.cookie.empty() ? "" : "theme=dark; numora_teach=" + _caller.cookie,
                       .csrf = _caller.csrf,
                       .contentType = _body.is_null() ? "" : "application/json"};
    Reply reply;
    reply.raw = api->Handle(request);
    reply.status = reply.raw.status;
    if (reply.raw.contentType == "application/json" && !reply.raw.body.empty()) {
        // Parsing without exceptions turns malformed JSON into a discarded value; CSV and empty
        // replies leave body null.
        reply.body = json::parse(reply.raw.body, nullptr, false);
    }
    return reply;
}

Caller ClassTest::Teacher(const std::string& _name)
{
    // The result is ignored, so calling this again with the same name just signs the existing
    // teacher in. The password follows from the name, which keeps both calls in step.
    api->AddTeacher(_name, "", "password-of-" + _name);
    const Reply signedIn = Call("POST", "/v1/teach/session", {{"name", _name}, {"password", "password-of-" + _name}});
    EXPECT_EQ(signedIn.status, 200) << signedIn.raw.body;
    Caller caller;
    for (const auto& [name, value] : signedIn.raw.headers) {
        if (name == "Set-Cookie") {
            // The session value is the 32 characters after the first equals sign; the cookie's
            // attributes follow it.
            caller.cookie = value.substr(value.find('=') + 1, 32);
        }
    }
    caller.csrf = signedIn.body.value("csrf", "");
    return caller;
}

std::pair<std::int64_t, std::string> ClassTest::MakeClass(const Caller& _teacher, const std::string& _name,
                                                          const json& _options)
{
    json body = _options;
    body["name"] = _name;
    const Reply made = Call("POST", "/v1/teach/classes", body, _teacher);
    EXPECT_EQ(made.status, 201) << made.raw.body;
    return {made.body.value("id", std::int64_t{0}), made.body.value("joinCode", "")};
}

std::int64_t ClassTest::AddPupil(const Caller& _teacher, std::int64_t _classId, const std::string& _name)
{
    const Reply added =
        Call("POST", "/v1/teach/classes/" + std::to_string(_classId) + "/pupils", {{"name", _name}}, _teacher);
    EXPECT_EQ(added.status, 201) << added.raw.body;
    return added.body.value("id", std::int64_t{0});
}

Caller ClassTest::JoinAs(const std::string& _code, std::int64_t _pupilId, const std::string& _pin)
{
    const Reply joined = Call("POST", "/v1/join", {{"code", _code}, {"pupil", _pupilId}, {"pin", _pin}});
    EXPECT_TRUE(joined.status == 200 || joined.status == 201) << joined.raw.body;
    Caller pupil;
    pupil.bearer = joined.body.value("token", "");
    return pupil;
}

json ClassTest::Fact(const std::string& _fact, int _answers, int _right, const std::string& _lastSeen, double _recall)
{
    return {{"fact", _fact}, {"answers", _answers}, {"right", _right}, {"medianMs", 2000},
            {"recall", _recall}, {"lastSeen", _lastSeen}};
}

void ClassTest::Tick(std::chrono::seconds _step)
{
    // Both clocks move together; a test that sets wallNow itself leaves the limiters' clock where
    // it was.
    wallNow += _step;
    steadyNow += _step;
}

} // namespace Numora::Server::Tests
