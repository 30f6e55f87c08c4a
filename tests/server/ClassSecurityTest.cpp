// SPDX-License-Identifier: GPL-3.0-or-later
// Every teacher route tried without a session, with another teacher's session, and
// without the CSRF token: nothing of one teacher's classes is read or changed by anyone else.
#include "ClassFixture.h"

namespace Numora::Server::Tests {

namespace {

using nlohmann::json;

// One request of the tables below, kept as data so that several callers can be run over the same
// list. The ids go in just before a call, since they exist only once SetUp has made the class.
struct Route {
    std::string method;
    // {class} and {pupil} stand for the ids tried.
    std::string path;
    // Rows that send nothing leave this out; null is also what the tests hand to Call for such
    // requests.
    json body = nullptr;
};

// Every route that names a class.
const std::vector<Route> CLASS_ROUTES = {
    {"GET", "/v1/teach/classes/{class}"},
    {"PATCH", "/v1/teach/classes/{class}", {{"name", "Taken over"}}},
    {"DELETE", "/v1/teach/classes/{class}"},
    {"POST", "/v1/teach/classes/{class}/code"},
    {"POST", "/v1/teach/classes/{class}/pupils", {{"name", "Mallory"}}},
    {"DELETE", "/v1/teach/classes/{class}/pupils/{pupil}"},
    {"POST", "/v1/teach/classes/{class}/pupils/{pupil}/pin"},
    {"GET", "/v1/teach/classes/{class}/pupils/{pupil}/facts"},
    {"GET", "/v1/teach/classes/{class}/pupils/{pupil}/facts?format=csv"},
    {"PUT", "/v1/teach/classes/{class}/assignment", {{"set", "a10"}}},
    {"DELETE", "/v1/teach/classes/{class}/assignment"},
    {"GET", "/v1/teach/classes/{class}/heatmap"},
    {"GET", "/v1/teach/classes/{class}/heatmap?format=csv"},
    {"GET", "/v1/teach/classes/{class}/days"},
    {"GET", "/v1/teach/classes/{class}/stuck"},
    {"GET", "/v1/teach/classes/{class}/export"},
    {"GET", "/v1/teach/classes/{class}/export?format=csv"},
};
// The teacher routes that name no class.
const std::vector<Route> OTHER_ROUTES = {
    {"GET", "/v1/teach/session"},
    {"DELETE", "/v1/teach/session"},
    {"GET", "/v1/teach/classes"},
    {"POST", "/v1/teach/classes", {{"name", "New"}}},
    {"GET", "/v1/teach/district"},
};

// Puts the ids into a path template: with class 4 and pupil 9,
// "/v1/teach/classes/{class}/pupils/{pupil}/pin" becomes "/v1/teach/classes/4/pupils/9/pin". The
// path is taken by value, so the shared table keeps its template for the next caller.
std::string Fill(std::string _path, std::int64_t _class, std::int64_t _pupil)
{
    for (const auto& [name, value] : {std::pair{std::string("{class}"), _class}, std::pair{std::string("{pupil}"), _pupil}}) {
        // A path without the placeholder passes unchanged, which lets OTHER_ROUTES go through here
        // too. Only the first occurrence is replaced.
        if (const auto at = _path.find(name); at != std::string::npos) {
            _path.replace(at, name.size(), std::to_string(value));
        }
    }
    return _path;
}

// Gives each test an owner whose class has a pupil, an assignment and one delivered batch, so that
// there is something to leak or damage. Tests that try forbidden calls end by comparing a new
// Snapshot with the one taken in SetUp.
class ClassSecurityTest : public ClassTest {
protected:
    void SetUp() override
    {
        ClassTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for
        // here; otherwise the calls below would run on a fixture that is not ready.
        if (IsSkipped()) {
            return;
        }
        owner = Teacher("Ms Ivanova");
        std::tie(classId, code) = MakeClass(owner, "4B");
        pupilId = AddPupil(owner, classId, "Ann");
        ASSERT_EQ(Call("PUT", "/v1/teach/classes/" + std::to_string(classId) + "/assignment", {{"set", "m3"}}, owner)
                      .status,
                  200);
        const Caller ann = JoinAs(code, pupilId, "4821");
        // These facts give the later check for an empty district view its meaning: without them
        // the other teacher would see none in any case.
        ASSERT_EQ(Call("POST", "/v1/pupil/batches",
                       {{"key", "k1"}, {"day", "2026-10-05"}, {"seconds", 60},
                        {"facts", json::array({Fact("3 × 4", 3, 3, "2026-10-05T09:00:00Z")})}},
                       ann)
                      .status,
                  200);
        // Must stay the last step: a change to the class after it would make every later
        // comparison fail.
        before = Snapshot();
    }

    // Everything of the owner's class, as the owner reads it.
    std::string Snapshot()
    {
        // Reads with the owner's session, so it also fails if a test has ended that session. The
        // raw text is compared, so two exports of an unchanged class have to be identical byte for
        // byte.
        const Reply export_ = Call("GET", "/v1/teach/classes/" + std::to_string(classId) + "/export", nullptr, owner);
        // EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a string.
        EXPECT_EQ(export_.status, 200);
        return export_.raw.body;
    }

    Caller owner;
    std::int64_t classId = 0;
    std::string code;
    std::int64_t pupilId = 0;
    std::string before;
};

// Runs all 22 routes for three callers, 66 requests in all. The answer has to be 401 even where
// the class id is real or the CSRF token is right, so the session is judged before either of them.
TEST_P(ClassSecurityTest, WithoutASessionEveryTeacherRouteIs401)
{
    Caller pupilOnly;
    // Only the bearer token is copied, so nothing else that JoinAs fills in can influence the
    // result.
    pupilOnly.bearer = JoinAs(code, pupilId, "4821").bearer;
    Caller forged;
    forged.cookie = std::string(32, 'a');
    // The owner's true CSRF token beside an invented cookie: the token alone must not stand in for
    // a session.
    forged.csrf = owner.csrf;
    std::vector<Route> all = CLASS_ROUTES;
    all.insert(all.end(), OTHER_ROUTES.begin(), OTHER_ROUTES.end());
    for (const Caller& caller : {Caller{}, pupilOnly, forged}) {
        for (const Route& route : all) {
            const std::string path = Fill(route.path, classId, pupilId);
            EXPECT_EQ(Call(route.method, path, route.body, caller).status, 401) << route.method << " " << path;
        }
    }
    // A teacher's cookie is no pupil token.
    EXPECT_EQ(Call("GET", "/v1/pupil", nullptr, owner).status, 401);
    // Also shows that the sign-out requests among the routes did not end the owner's own session.
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(ClassSecurityTest, AnotherTeachersSessionFindsNoneOfTheClassesIdsOnAnyRoute)
{
    const Caller other = Teacher("Mr Black");
    const auto [otherClass, otherCode] = MakeClass(other, "Other");
    const std::int64_t otherPupil = AddPupil(other, otherClass, "Olga");
    for (const Route& route : CLASS_ROUTES) {
        const std::string path = Fill(route.path, classId, pupilId);
        const Reply reply = Call(route.method, path, route.body, other);
        EXPECT_EQ(reply.status, 404) << route.method << " " << path << ": " << reply.raw.body;
        // A 404 could still carry data in its body, so the pupil's name is looked for as well.
        EXPECT_EQ(reply.raw.body.find("Ann"), std::string::npos) << path;
    }
    // Nor does the owner reach a pupil of another class through their own class.
    for (const Route& route : CLASS_ROUTES) {
        // The class id is the owner's own here, so a 404 can only come from the pupil id. Routes
        // without a pupil are left out because they would succeed and change the class.
        if (route.path.find("{pupil}") != std::string::npos) {
            const std::string path = Fill(route.path, classId, otherPupil);
            EXPECT_EQ(Call(route.method, path, route.body, owner).status, 404) << route.method << " " << path;
        }
    }
    // The lists and the district view show only one's own.
    const Reply list = Call("GET", "/v1/teach/classes", nullptr, other);
    // ASSERT, because the next line reads element 0.
    ASSERT_EQ(list.body["classes"].size(), 1u);
    EXPECT_EQ(list.body["classes"][0]["id"], otherClass);
    const Reply district = Call("GET", "/v1/teach/district", nullptr, other);
    ASSERT_EQ(district.body["classes"].size(), 1u);
    // The other teacher's class has a pupil but no batch, so a fact here could only have come from
    // someone else's class.
    EXPECT_TRUE(district.body["facts"].empty()) << district.raw.body;
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(ClassSecurityTest, AChangeWithoutTheCsrfTokenOrAsAFormIsRefused)
{
    std::vector<Route> all = CLASS_ROUTES;
    all.insert(all.end(), OTHER_ROUTES.begin(), OTHER_ROUTES.end());
    // No token, a wrong one, and the right one with a character added; the last would pass if only
    // the beginning were compared.
    for (const std::string& token : {std::string(), std::string(32, '0'), owner.csrf + "x"}) {
        Caller caller = owner;
        caller.csrf = token;
        for (const Route& route : all) {
            if (route.method == "GET") {
                continue;
            }
            const std::string path = Fill(route.path, classId, pupilId);
            const Reply reply = Call(route.method, path, route.body, caller);
            EXPECT_EQ(reply.status, 403) << route.method << " " << path;
            // The default is true, so an answer that lacks the field fails the check as well.
            EXPECT_EQ(reply.body.value("csrf", true), false);
        }
    }
    // A body that is not JSON by its type (what a cross-site form sends) is refused before anything.
    ApiRequest form{.method = "POST",
                    .target = "/v1/teach/classes",
                    .body = R"({"name":"Form"})",
                    .address = "192.0.2.10",
                    .cookie = "numora_teach=" + owner.cookie,
                    .csrf = owner.csrf,
                    .contentType = "text/plain"};
    // Cookie and CSRF token are both valid here, which leaves the content type as the only ground
    // for refusal.
    EXPECT_EQ(api->Handle(form).status, 415);
    form.target = "/v1/teach/session";
    form.cookie.clear();
    // The name and password are right, and the same body sent as JSON signs in with 200 in the
    // cookie test below.
    form.body = R"({"name":"Ms Ivanova","password":"password-of-Ms Ivanova"})";
    EXPECT_EQ(api->Handle(form).status, 415) << "no sign-in from another site's form";
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(ClassSecurityTest, TheSessionCookieIsHttpOnlyStrictAndSecureBehindTls)
{
    // Signs in afresh and returns the value of the first Set-Cookie header, or an empty string if
    // there is none, which then fails the searches for attributes that must be present.
    const auto cookieOf = [&](bool _secure) {
        ApiRequest request{.method = "POST",
                           .target = "/v1/teach/session",
                           .body = R"({"name":"Ms Ivanova","password":"password-of-Ms Ivanova"})",
                           .address = "192.0.2.10",
                           .contentType = "application/json; charset=utf-8",
                           .secure = _secure};
        const ApiResponse answer = api->Handle(request);
        EXPECT_EQ(answer.status, 200) << answer.body;
        // The password itself contains this word, so one search covers both the field name and its
        // value.
        EXPECT_EQ(answer.body.find("password"), std::string::npos);
        for (const auto& [name, value] : answer.headers) {
            if (name == "Set-Cookie") {
                return value;
            }
        }
        return std::string();
    };
    const std::string plain = cookieOf(false);
    EXPECT_NE(plain.find("; HttpOnly"), std::string::npos) << plain;
    EXPECT_NE(plain.find("; SameSite=Strict"), std::string::npos) << plain;
    // Searched without the leading separator, so the word may not appear anywhere. Browsers
    // generally do not accept a Secure cookie over plain HTTP, and sign-in would then not last.
    EXPECT_EQ(plain.find("Secure"), std::string::npos) << plain;
    EXPECT_NE(cookieOf(true).find("; Secure"), std::string::npos);

    // Signing out ends the session at once.
    ASSERT_EQ(Call("DELETE", "/v1/teach/session", nullptr, owner).status, 204);
    // The old cookie is sent again, so the 401 shows that the server ended the session and did not
    // merely ask the browser to forget it.
    EXPECT_EQ(Call("GET", "/v1/teach/classes", nullptr, owner).status, 401);
}

TEST_P(ClassSecurityTest, WrongPasswordsPauseTheNameAndSignUpIsTheOperatorsChoice)
{
    const auto signIn = [&](const std::string& _password) {
        return Call("POST", "/v1/teach/session", {{"name", "Ms Ivanova"}, {"password", _password}});
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(signIn("wrong-password").status, 401) << i;
    }
    // The sixth try has the right password and is still refused: during the pause a correct guess
    // is not confirmed.
    EXPECT_EQ(signIn("password-of-Ms Ivanova").status, 429);
    EXPECT_EQ(Call("POST", "/v1/teach/session", {{"name", "Nobody"}, {"password", "whatever1"}}).status, 401)
        << "an unknown name answers as a wrong password does";

    EXPECT_EQ(Call("POST", "/v1/teach/signup", {{"name", "New Teacher"}, {"password", "long enough"}}).status, 201);
    // Differs from the name just taken only in its capitals, so names are compared without regard
    // to case.
    EXPECT_EQ(Call("POST", "/v1/teach/signup", {{"name", "new teacher"}, {"password", "long enough"}}).status, 409);
    EXPECT_EQ(Call("POST", "/v1/teach/signup", {{"name", "Short"}, {"password", "short"}}).status, 400);
    // These options do not mention sign-up, and the same kind of request that gave 201 before now
    // gives 403: it is off unless switched on.
    Restart({.passwordCost = PasswordCost::MINIMAL});
    EXPECT_EQ(Call("POST", "/v1/teach/signup", {{"name", "Another"}, {"password", "long enough"}}).status, 403);
}

} // namespace

// Runs every test above once for each database, so both have to give the same answers.
INSTANTIATE_TEST_SUITE_P(BackEnds, ClassSecurityTest, testing::Values(BackEnd::SQLITE, BackEnd::POSTGRESQL),
                         BackEndName);

} // namespace Numora::Server::Tests
