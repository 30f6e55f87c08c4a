// SPDX-License-Identifier: GPL-3.0-or-later
// Pupils joining a class from the game: the join code, the name, the PIN and its limits,
// the pupil token, leaving, and being removed by the teacher.
#include "ClassFixture.h"

namespace Numora::Server::Tests {

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Follows pupils through the join routes on both back ends: looking up a code, setting or checking
// a PIN, using the token, and losing it. A first join answers 201 and stores the PIN; later joins
// answer 200 when it matches and 403 when it does not. Too many wrong tries lead to 429, counted
// per pupil and also per address. The tests move the fixture's clocks to sit out a pause, and the
// last one reads the tables directly.
TEST_P(ClassTest, APupilJoinsWithTheCodeTheirNameAndANewPinThenSignsInAgainWithIt)
{
    const Caller teacher = Teacher("Ms Ivanova");
    const auto [classId, code] = MakeClass(teacher, "4B");
    ASSERT_EQ(code.size(), 8u);
    for (const char c : code) {
        EXPECT_NE(Secrets::JOIN_ALPHABET.find(c), std::string_view::npos) << code;
    }
    const std::int64_t ann = AddPupil(teacher, classId, "Ann");
    AddPupil(teacher, classId, "Boris");

    // Typed as a pupil would: lower case, with a dash.
    const std::string typed = code.substr(0, 4) + "-" + code.substr(4);
    std::string lower;
    for (const char c : typed) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const Reply lookup = Call("POST", "/v1/join/lookup", {{"code", lower}});
    ASSERT_EQ(lookup.status, 200) << lookup.raw.body;
    // Compares the whole object, so a field added to the class here would fail the test.
    EXPECT_EQ(lookup.body["class"], json({{"name", "4B"}})) << "the code reads the class name and nothing more";
    ASSERT_EQ(lookup.body["pupils"].size(), 2u);
    // hasPin is still false because the teacher's adding a pupil sets no PIN; the first join does.
    EXPECT_EQ(lookup.body["pupils"][0], json({{"id", ann}, {"name", "Ann"}, {"hasPin", false}}));

    const Reply first = Call("POST", "/v1/join", {{"code", code}, {"pupil", ann}, {"pin", "4821"}});
    ASSERT_EQ(first.status, 201) << first.raw.body;
    EXPECT_TRUE(first.body["pinSet"]);
    EXPECT_EQ(first.body["pupil"], json({{"id", ann}, {"name", "Ann"}}));
    const Caller device{.bearer = first.body["token"]};
    EXPECT_EQ(Call("GET", "/v1/pupil", nullptr, device).body["class"]["name"], "4B");

    // A second device: the PIN is checked now, and each device has its own token.
    EXPECT_EQ(Call("POST", "/v1/join", {{"code", code}, {"pupil", ann}, {"pin", "1111"}}).status, 403);
    const Reply second = Call("POST", "/v1/join", {{"code", code}, {"pupil", ann}, {"pin", "4821"}});
    ASSERT_EQ(second.status, 200) << second.raw.body;
    EXPECT_FALSE(second.body["pinSet"]);
    EXPECT_NE(second.body["token"], first.body["token"]);

    // Leaving on one device ends that token only.
    EXPECT_EQ(Call("DELETE", "/v1/pupil", nullptr, device).status, 204);
    EXPECT_EQ(Call("GET", "/v1/pupil", nullptr, device).status, 401);
    EXPECT_EQ(Call("GET", "/v1/pupil", nullptr, Caller{.bearer = second.body["token"]}).status, 200);

    // A rotated code no longer joins; a pupil already in keeps their token.
    const Reply rotated = Call("POST", "/v1/teach/classes/" + std::to_string(classId) + "/code", nullptr, teacher);
    ASSERT_EQ(rotated.status, 200);
    // Rotation replaces the code at once: the old one gives 404 in the next request. Tokens do not
    // depend on the code, which is why the second device still works.
    EXPECT_NE(rotated.body["joinCode"], code);
    EXPECT_EQ(Call("POST", "/v1/join/lookup", {{"code", code}}).status, 404);
    EXPECT_EQ(Call("POST", "/v1/join/lookup", {{"code", rotated.body["joinCode"]}}).status, 200);
    EXPECT_EQ(Call("GET", "/v1/pupil", nullptr, Caller{.bearer = second.body["token"]}).status, 200);
}

TEST_P(ClassTest, WithoutTheListShownTheCodeRevealsNoNamesAndPupilsTypeTheirs)
{
    const Caller teacher = Teacher("Mr Lee");
    // Hiding the names also changes how a pupil is identified: the lookup returns an empty list,
    // and a join must send a name in place of an id.
    const auto [classId, code] = MakeClass(teacher, "5C", {{"showNames", false}});
    const std::int64_t ann = AddPupil(teacher, classId, "Ann");
    const Reply lookup = Call("POST", "/v1/join/lookup", {{"code", code}});
    ASSERT_EQ(lookup.status, 200);
    EXPECT_TRUE(lookup.body["pupils"].empty());
    EXPECT_EQ(Call("POST", "/v1/join", {{"code", code}, {"pupil", ann}, {"pin", "1234"}}).status, 400)
        << "ids are not known to pupils of such a class";
    EXPECT_EQ(Call("POST", "/v1/join", {{"code", code}, {"name", "  ANN "}, {"pin", "1234"}}).status, 201)
        << "a typed name matches ignoring case and spaces";
    EXPECT_EQ(Call("POST", "/v1/join", {{"code", code}, {"name", "Zoe"}, {"pin", "1234"}}).status, 404)
        << "only the teacher adds pupils unless typed names are allowed";

    // The same name, refused with 404 a moment ago, is accepted once this setting is on, and the
    // join itself adds the pupil.
    ASSERT_EQ(Call("PATCH", "/v1/teach/classes/" + std::to_string(classId), {{"typedNames", true}}, teacher).status, 200);
    const Reply zoe = Call("POST", "/v1/join", {{"code", code}, {"name", "Zoe"}, {"pin", "9876"}});
    EXPECT_EQ(zoe.status, 201) << zoe.raw.body;
    // Ann and Zoe make two, so the refused first try for Zoe left no pupil behind.
    EXPECT_EQ(Call("GET", "/v1/teach/classes/" + std::to_string(classId), nullptr, teacher).body["pupilCount"], 2);
}

TEST_P(ClassTest, FiveWrongPinsPauseThePupilForLongerEachTime)
{
    const Caller teacher = Teacher("Ms Ivanova");
    const auto made = MakeClass(teacher, "4B");
    const std::int64_t classId = made.first;
    const std::string code = made.second;
    const std::int64_t ann = AddPupil(teacher, classId, "Ann");
    JoinAs(code, ann, "4821");
    // Sends a join for Ann with the given PIN. The address can be changed to show that the pause
    // follows the pupil and not the sender.
    const auto guess = [&](const std::string& _pin, const std::string& _address = "198.51.100.7") {
        Caller from;
        from.address = _address;
        return Call("POST", "/v1/join", {{"code", code}, {"pupil", ann}, {"pin", _pin}}, from);
    };
    for (int i = 0; i < 5; ++i) {
        const Reply wrong = guess("000" + std::to_string(i));
        ASSERT_EQ(wrong.status, 403) << i;
        // Counts down 4, 3, 2, 1, 0. The fifth wrong PIN is still answered with 403, and the pause
        // shows from the request after it.
        EXPECT_EQ(wrong.body["triesLeft"], 4 - i);
    }
    // Paused: even the right PIN is not checked, from any address.
    const Reply paused = guess("4821", "203.0.113.9");
    EXPECT_EQ(paused.status, 429);
    // The first pause lasts 30 seconds. The clock stands still between requests, so the full
    // length is reported.
    EXPECT_EQ(paused.raw.retryAfter, 30);
    Tick(30s);
    // After a pause the count is not cleared: this single wrong PIN is enough to bring the next
    // pause, now 60 seconds.
    EXPECT_EQ(guess("0005").status, 403);
    EXPECT_EQ(guess("4821").raw.retryAfter, 60) << "the pause doubles";
    Tick(60s);
    EXPECT_EQ(guess("4821").status, 200);
    // The right PIN cleared the count: five free tries again.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(guess("1000").status, 403) << i;
    }
    // This address has sent 5 + 1 + 5 = 11 wrong PINs, fewer than the 20 the next test needs to
    // pause an address, so it is the pupil who is paused here.
    EXPECT_EQ(guess("1000").status, 429);

    // The teacher clears a forgotten PIN; the next join sets a new one.
    ASSERT_EQ(Call("POST", "/v1/teach/classes/" + std::to_string(classId) + "/pupils/" + std::to_string(ann) + "/pin",
                   nullptr, teacher)
                  .status,
              200);
    // The clock has not moved since the 429 above, so clearing the PIN also lifted the pause. The
    // answer is 201 because a new PIN is set.
    EXPECT_EQ(guess("5555").status, 201);
}

TEST_P(ClassTest, OneAddressGuessingAcrossPupilsAndCodesIsPaused)
{
    const Caller teacher = Teacher("Ms Ivanova");
    const auto [classId, code] = MakeClass(teacher, "4B");
    std::vector<std::int64_t> pupils;
    for (int i = 0; i < 5; ++i) {
        pupils.push_back(AddPupil(teacher, classId, "Pupil " + std::to_string(i)));
        // Joins come from the fixture's default address, so they do not count against the one used
        // for guessing.
        JoinAs(code, pupils.back(), "4821");
    }
    Caller attacker;
    attacker.address = "198.51.100.66";
    // Four wrong PINs for each of five pupils: no pupil is paused, the address is.
    for (int i = 0; i < 20; ++i) {
        // Taking the pupils in turn spreads 20 tries over 5 pupils, 4 for each, one short of the
        // five that would pause a pupil.
        const auto pupil = pupils[static_cast<std::size_t>(i % 5)];
        ASSERT_EQ(Call("POST", "/v1/join", {{"code", code}, {"pupil", pupil}, {"pin", "0000"}}, attacker).status, 403) << i;
    }
    // The PIN is right and this pupil has a try left, so the 429 can only come from the address.
    EXPECT_EQ(Call("POST", "/v1/join", {{"code", code}, {"pupil", pupils[0]}, {"pin", "4821"}}, attacker).status, 429);
    EXPECT_EQ(Call("POST", "/v1/join", {{"code", code}, {"pupil", pupils[0]}, {"pin", "4821"}}).status, 200)
        << "another address is not paused";

    // Wrong codes count the same way.
    Caller scanner;
    scanner.address = "198.51.100.99";
    for (int i = 0; i < 20; ++i) {
        // Seven letters and one of eight digits make a well-formed code, so the answer is 404 for
        // an unknown code. From the ninth request on the codes repeat, and the repeats count as
        // well.
        ASSERT_EQ(Call("POST", "/v1/join/lookup", {{"code", "AAAAAAA" + std::string(1, "23456789"[i % 8])}}, scanner).status,
                  404);
    }
    // Even the real code is refused now, so a paused address cannot tell a good code from a bad
    // one.
    EXPECT_EQ(Call("POST", "/v1/join/lookup", {{"code", code}}, scanner).status, 429);
}

TEST_P(ClassTest, ARemovedPupilIsGoneWithAllTheirData)
{
    const Caller teacher = Teacher("Ms Ivanova");
    const auto [classId, code] = MakeClass(teacher, "4B");
    const std::int64_t ann = AddPupil(teacher, classId, "Ann");
    const std::int64_t boris = AddPupil(teacher, classId, "Boris");
    const Caller annDevice = JoinAs(code, ann, "4821");
    const Caller borisDevice = JoinAs(code, boris, "1234");
    const json batch = {{"key", "s1"}, {"day", "2026-10-05"}, {"seconds", 120},
                        {"facts", json::array({Fact("7 × 8", 2, 1, "2026-10-05T09:00:00Z")})}};
    ASSERT_EQ(Call("POST", "/v1/pupil/batches", batch, annDevice).status, 200);
    // The same batch under the same key is accepted for both pupils, which gives Boris a row that
    // must survive Ann's removal.
    ASSERT_EQ(Call("POST", "/v1/pupil/batches", batch, borisDevice).status, 200);

    ASSERT_EQ(Call("DELETE", "/v1/teach/classes/" + std::to_string(classId) + "/pupils/" + std::to_string(ann), nullptr,
                   teacher)
                  .status,
              204);
    EXPECT_EQ(Call("GET", "/v1/pupil", nullptr, annDevice).status, 401);
    EXPECT_EQ(Call("POST", "/v1/pupil/batches", batch, annDevice).status, 401);
    // Reads the tables directly, because the routes could hide rows that were left behind.
    const auto lease = database->Acquire();
    for (const char* table : {"pupil_facts", "pupil_days", "pupil_batches", "pupil_tokens", "goal_days"}) {
        // A placeholder cannot stand for a table name, so the name is joined into the text from
        // the fixed list above. The count comes back as text, hence the comparison with "0".
        EXPECT_EQ(lease->Bind(std::string("SELECT COUNT(*) FROM ") + table + " WHERE pupil_id = $1", {ann})[0][0], "0")
            << table;
    }
    EXPECT_EQ(lease->Bind("SELECT COUNT(*) FROM pupils WHERE id = $1", {ann})[0][0], "0");
    EXPECT_EQ(lease->Bind("SELECT COUNT(*) FROM pupil_facts WHERE pupil_id = $1", {boris})[0][0], "1")
        << "the other pupil keeps theirs";
}

} // namespace

// Runs the tests above once for each back end. Where there is no PostgreSQL cluster, SetUp skips
// that half.
INSTANTIATE_TEST_SUITE_P(BackEnds, ClassTest, testing::Values(BackEnd::SQLITE, BackEnd::POSTGRESQL), BackEndName);

} // namespace Numora::Server::Tests
