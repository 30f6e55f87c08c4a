// SPDX-License-Identifier: GPL-3.0-or-later
// What the server keeps of a pupil's practice and what the teacher reads of it: batches
// counted once, the class's heat map, days, stuck facts, the district view, CSV, and
// retention.
#include "ClassFixture.h"

#include "server/class/ClassTime.h"

namespace Numora::Server::Tests {

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Gives the report tests a class with two joined pupils, then checks what their batches turn into.
// Post sends one practice session with a pupil's token, and Report reads a view of the same class
// with the teacher's session. Tests post first and then compare the heat map, days, stuck facts,
// district sums or CSV with numbers worked out by hand. The retention test moves the clocks, after
// which the teacher has to sign in again.
class ClassReportTest : public ClassTest {
protected:
    void SetUp() override
    {
        ClassTest::SetUp();
        // The skip in the base class returns from that function and not from this one. Without
        // this check Teacher would call through a null api.
        if (IsSkipped()) {
            return;
        }
        teacher = Teacher("Ms Ivanova");
        // std::tie assigns to the existing members; a structured binding would declare new local
        // variables instead.
        std::tie(classId, code) = MakeClass(teacher, "4B");
        ann = AddPupil(teacher, classId, "Ann");
        // The leading equals sign tests the CSV guard. It also sorts before the letter A, so Boris
        // comes at index 0 and Ann at index 1 in the reports.
        boris = AddPupil(teacher, classId, "=Boris");
        annDevice = JoinAs(code, ann, "4821");
        borisDevice = JoinAs(code, boris, "1234");
    }

    Reply Post(const Caller& _pupil, const std::string& _key, const json& _facts, int _seconds = 60,
               const json& _assignment = nullptr, const std::string& _day = "2026-10-05")
    {
        // {Fact(…)} alone is that fact, not a list of one.
        const json facts = _facts.is_array() ? _facts : json::array({_facts});
        json batch = {{"key", _key}, {"day", _day}, {"seconds", _seconds}, {"facts", facts}};
        // The field is left out when there is no assignment, which marks the session as other
        // practice.
        if (!_assignment.is_null()) {
            batch["assignment"] = _assignment;
        }
        return Call("POST", "/v1/pupil/batches", batch, _pupil);
    }
    Reply Report(const std::string& _what)
    {
        // What follows the class id is passed on unchanged, so callers can add a query string to
        // the view's name.
        return Call("GET", "/v1/teach/classes/" + std::to_string(classId) + "/" + _what, nullptr, teacher);
    }

    Caller teacher;
    std::int64_t classId = 0;
    std::string code;
    std::int64_t ann = 0;
    std::int64_t boris = 0;
    Caller annDevice;
    Caller borisDevice;
};

TEST_P(ClassReportTest, ABatchSentTwiceCountsOnceAndAnOlderOneDoesNotRollTheStateBack)
{
    const json first = {Fact("7 × 8", 3, 2, "2026-10-05T09:00:00Z", 0.6), Fact("56÷7", 1, 1, "2026-10-05T09:01:00Z")};
    const Reply stored = Post(annDevice, "session-1", first);
    ASSERT_EQ(stored.status, 200) << stored.raw.body;
    EXPECT_TRUE(stored.body["stored"]);
    const Reply again = Post(annDevice, "session-1", first);
    ASSERT_EQ(again.status, 200);
    EXPECT_FALSE(again.body["stored"]) << "the same key is the same session, resent";
    // A later session, then an older one that arrives late (it was queued offline).
    Post(annDevice, "session-3", {Fact("7 × 8", 2, 2, "2026-10-07T09:00:00Z", 0.9)});
    // Sent last but seen earlier, on the 6th against the 7th. Its answers must be added, while its
    // recall of 0.1 must not replace the 0.9 stored before it.
    Post(annDevice, "session-2", {Fact("7 × 8", 1, 0, "2026-10-06T09:00:00Z", 0.1)});

    const Reply facts = Report("pupils/" + std::to_string(ann) + "/facts");
    ASSERT_EQ(facts.status, 200) << facts.raw.body;
    ASSERT_EQ(facts.body["facts"].size(), 2u);
    const json& eight = facts.body["facts"][0];
    EXPECT_EQ(eight["fact"], "7 × 8") << "facts in order: × before ÷";
    // Answers add up over the three sessions, 3 + 2 + 1 = 6, and right ones likewise, 2 + 2 + 0 =
    // 4. The resent first session would have made it 9.
    EXPECT_EQ(eight["answers"], 6);
    EXPECT_EQ(eight["right"], 4);
    EXPECT_DOUBLE_EQ(eight["recall"].get<double>(), 0.9) << "the latest state stays";
    EXPECT_EQ(eight["lastSeen"], "2026-10-07T09:00:00Z");
    // It was sent as 56÷7 without spaces. One stored spelling keeps a fact from being split over
    // two rows.
    EXPECT_EQ(facts.body["facts"][1]["fact"], "56 ÷ 7") << "stored in the spaced form";
    EXPECT_EQ(facts.body["pupil"]["name"], "Ann");

    // Each key is the pupil's own: Boris may use the same one.
    EXPECT_TRUE(Post(borisDevice, "session-1", first).body["stored"]);
}

TEST_P(ClassReportTest, ABadBatchIsRefusedWhole)
{
    // The cases include a letter in place of the sign, more right answers than answers, a moment
    // that cannot be read, and one fact listed twice. The last pair is spelt with and without
    // spaces, so repeats are found after the text is read.
    const std::vector<std::pair<json, std::string>> bad = {
        {{Fact("7 x 8", 1, 1, "2026-10-05T09:00:00Z")}, "facts"},
        {{Fact("7 × 8", 1, 2, "2026-10-05T09:00:00Z")}, "facts"},
        {{Fact("7 × 8", 1, 1, "yesterday")}, "facts"},
        {{Fact("7 × 8", 1, 1, "2026-10-05T09:00:00Z"), Fact("7×8", 1, 1, "2026-10-05T09:00:00Z")}, "facts"},
        {json::array({{{"fact", "7 × 8"}, {"answers", 1}, {"right", 1}, {"recall", 1.5}, {"lastSeen", "2026-10-05T09:00:00Z"}}}),
         "facts"},
    };
    for (const auto& [facts, field] : bad) {
        const Reply refused = Post(annDevice, "k", facts);
        EXPECT_EQ(refused.status, 400) << facts.dump();
        // The refusal names the field at fault, as it does for the day below, where month 13 does
        // not exist.
        EXPECT_EQ(refused.body["field"], field);
    }
    EXPECT_EQ(Call("POST", "/v1/pupil/batches", {{"key", "k"}, {"day", "2026-13-01"}, {"seconds", 1}, {"facts", json::array()}},
                   annDevice)
                  .body["field"],
              "day");
    EXPECT_TRUE(Report("heatmap").body["facts"].empty()) << "nothing of a refused batch is kept";
    // Uses the key of the refused batches again. Had a refusal recorded the key, this valid batch
    // would be taken for a resend and lost.
    EXPECT_TRUE(Post(annDevice, "k", {Fact("7 × 8", 1, 1, "2026-10-05T09:00:00Z")}).body["stored"])
        << "a refused key was not used up";
}

TEST_P(ClassReportTest, TheHeatMapShowsFactsByPupilAndTheAssignmentsSetByDefault)
{
    Post(annDevice, "a1", {Fact("3 × 4", 4, 1, "2026-10-05T09:00:00Z", 0.3), Fact("2 × 2", 2, 2, "2026-10-05T09:00:00Z")});
    Post(borisDevice, "b1", {Fact("3 × 4", 2, 2, "2026-10-05T09:00:00Z", 0.95)});

    const Reply practised = Report("heatmap");
    ASSERT_EQ(practised.status, 200);
    EXPECT_EQ(practised.body["facts"], json({"2 × 2", "3 × 4"})) << "without an assignment: every fact practised";
    ASSERT_EQ(practised.body["pupils"].size(), 2u);
    EXPECT_EQ(practised.body["pupils"][0]["name"], "=Boris");
    // Cells stand in the order of the facts list, and null marks a fact the pupil has not
    // practised. Boris has no 2 × 2, so his first cell is empty and 3 × 4 is the second.
    EXPECT_EQ(practised.body["pupils"][0]["cells"][0], nullptr);
    EXPECT_EQ(practised.body["pupils"][0]["cells"][1]["right"], 2);
    EXPECT_EQ(practised.body["pupils"][1]["cells"][1]["answers"], 4);

    ASSERT_EQ(Call("PUT", "/v1/teach/classes/" + std::to_string(classId) + "/assignment",
                   {{"set", "m4,3"}, {"due", "2026-10-20"}, {"goal", {{"kind", "answers"}, {"amount", 5}}}}, teacher)
                  .body["set"],
              "m3,4")
        << "stored as the canonical code";
    const Reply assigned = Report("heatmap");
    // Each table gives 10 facts in two orders, so two tables give 40. The four with both factors
    // from 3 and 4 were counted twice, which leaves 36.
    ASSERT_EQ(assigned.body["facts"].size(), 36u) << "the tables 3 and 4, both ways, each fact once";
    EXPECT_EQ(assigned.body["facts"][0], "3 × 1");
    // A set in the query takes the place of the assignment for this one view. a3 holds the sums up
    // to 3, with no zero among the addends.
    EXPECT_EQ(Report("heatmap?set=a3").body["facts"], json({"1 + 1", "1 + 2", "2 + 1"}));
    EXPECT_EQ(Report("heatmap?set=q9").status, 400);

    // CSV: one row per cell, and a name a spreadsheet would run is shown instead.
    const Reply csv = Report("heatmap?format=csv");
    EXPECT_EQ(csv.raw.contentType, "text/csv; charset=utf-8");
    // The header is cut at the first carriage return, since rows end in CRLF.
    EXPECT_EQ(csv.raw.body.substr(0, csv.raw.body.find('\r')), "pupil,fact,answers,right,median_ms,recall,last_seen");
    // The name carries the apostrophe, and recall is written with three decimals, so 0.95 appears
    // as 0.950.
    EXPECT_NE(csv.raw.body.find("'=Boris,3 × 4,2,2,2000,0.950,2026-10-05T09:00:00Z\r\n"), std::string::npos)
        << csv.raw.body;
    EXPECT_EQ(csv.raw.body.find("2 × 2"), std::string::npos) << "only the assignment's facts";

    // Stuck: four answers or more, under 60 % right.
    const Reply stuck = Report("stuck");
    // Ann has 1 of 4 right on 3 × 4, which is 25 %. Boris has two answers, too few to be judged,
    // and so has Ann on 2 × 2.
    ASSERT_EQ(stuck.body["pupils"].size(), 1u) << stuck.raw.body;
    EXPECT_EQ(stuck.body["pupils"][0]["name"], "Ann");
    EXPECT_EQ(stuck.body["pupils"][0]["facts"][0]["fact"], "3 × 4");
}

TEST_P(ClassReportTest, DaysAndTheDailyGoalCountTheSessionsThatTrainedTheAssignment)
{
    // The goal is two minutes a day, so 120 seconds of practice on this assignment are needed.
    const Reply set = Call("PUT", "/v1/teach/classes/" + std::to_string(classId) + "/assignment",
                           {{"set", "m3"}, {"goal", {{"kind", "minutes"}, {"amount", 2}}}}, teacher);
    ASSERT_EQ(set.status, 200);
    const std::int64_t assignment = set.body["id"];
    const Reply shown = Call("GET", "/v1/pupil?day=2026-10-05", nullptr, annDevice);
    EXPECT_EQ(shown.body["assignment"]["set"], "m3");
    EXPECT_EQ(shown.body["assignment"]["goal"], json({{"kind", "minutes"}, {"amount", 2}}));
    EXPECT_FALSE(shown.body["progress"]["goalMet"]);

    Post(annDevice, "a1", {Fact("3 × 4", 5, 5, "2026-10-05T09:00:00Z")}, 90, assignment);
    Post(annDevice, "a2", {Fact("2 + 2", 5, 5, "2026-10-05T10:00:00Z")}, 600);       // other practice
    Post(annDevice, "a3", {Fact("3 × 5", 5, 5, "2026-10-05T11:00:00Z")}, 40, assignment + 99); // not this one
    // Only the 90 seconds of a1 count so far. The 600 and 40 seconds were sent without this
    // assignment's id and do not help the goal.
    EXPECT_FALSE(Call("GET", "/v1/pupil?day=2026-10-05", nullptr, annDevice).body["progress"]["goalMet"]);
    Post(annDevice, "a4", {Fact("3 × 6", 5, 5, "2026-10-05T12:00:00Z")}, 30, assignment);
    const Reply met = Call("GET", "/v1/pupil?day=2026-10-05", nullptr, annDevice);
    EXPECT_TRUE(met.body["progress"]["goalMet"]) << met.raw.body;
    // 90 + 30 = 120 meets the goal exactly, so reaching the amount is enough. The other practice
    // is missing from this sum.
    EXPECT_EQ(met.body["progress"]["seconds"], 120);
    Post(annDevice, "a5", {Fact("3 × 7", 1, 1, "2026-10-06T09:00:00Z")}, 30, assignment, "2026-10-06");

    const Reply days = Report("days?from=2026-10-01&to=2026-10-31");
    ASSERT_EQ(days.status, 200) << days.raw.body;
    const json& annDays = days.body["pupils"][1]["days"];
    ASSERT_EQ(annDays.size(), 2u) << days.raw.body;
    // The day's totals take in every session, whatever it trained: 5 + 5 + 5 + 5 = 20 answers and
    // 90 + 600 + 40 + 30 = 760 seconds.
    EXPECT_EQ(annDays[0], json({{"day", "2026-10-05"}, {"answers", 20}, {"seconds", 760}, {"goalMet", true}}));
    // The 6th has 30 seconds for the assignment, short of 120. Seconds from the day before do not
    // carry over.
    EXPECT_EQ(annDays[1]["goalMet"], false);
    EXPECT_TRUE(days.body["pupils"][0]["days"].empty());
    const Reply pupils = Call("GET", "/v1/teach/classes/" + std::to_string(classId) + "?day=2026-10-05", nullptr, teacher);
    EXPECT_EQ(pupils.body["pupils"][1]["goalDays"], 1);
    // The last day of practice does not depend on the day asked for: the query names the 5th and
    // the answer is the 6th.
    EXPECT_EQ(pupils.body["pupils"][1]["lastPractised"], "2026-10-06");
    EXPECT_EQ(pupils.body["pupils"][1]["today"], json({{"answers", 20}, {"seconds", 760}}));
    // A range that ends before it starts is refused, not answered with an empty list.
    EXPECT_EQ(Report("days?from=2026-10-31&to=2026-10-01").status, 400);
}

TEST_P(ClassReportTest, TheDistrictViewSumsEachOfTheTeachersClasses)
{
    const auto [second, secondCode] = MakeClass(teacher, "4C");
    const std::int64_t cara = AddPupil(teacher, second, "Cara");
    const Caller caraDevice = JoinAs(secondCode, cara, "1111");
    Post(annDevice, "a1", {Fact("6 × 7", 4, 3, "2026-10-05T09:00:00Z", 0.4)});
    Post(borisDevice, "b1", {Fact("6 × 7", 2, 1, "2026-10-05T09:00:00Z", 0.8)});
    Post(caraDevice, "c1", {Fact("6 × 8", 1, 1, "2026-10-05T09:00:00Z")});

    const Reply district = Call("GET", "/v1/teach/district", nullptr, teacher);
    ASSERT_EQ(district.status, 200);
    EXPECT_EQ(district.body["facts"], json({"6 × 7", "6 × 8"}));
    ASSERT_EQ(district.body["classes"].size(), 2u);
    const json& first = district.body["classes"][0]["cells"][0];
    // Ann's 4 and Boris's 2 answers make 6, and 3 + 1 right make 4.
    EXPECT_EQ(first["answers"], 6);
    EXPECT_EQ(first["right"], 4);
    EXPECT_EQ(first["pupils"], 2);
    // The mean over pupils, (0.4 + 0.8) / 2 = 0.6. Weighting by answers would give about 0.53. The
    // comparison allows for rounding in the division.
    EXPECT_NEAR(first["recall"].get<double>(), 0.6, 1e-9);
    // Both classes share one list of facts, so 4C has a null where 4B practised 6 × 7.
    EXPECT_EQ(district.body["classes"][1]["cells"][0], nullptr);
    EXPECT_EQ(district.body["classes"][1]["pupils"], 1);
    const Reply csv = Call("GET", "/v1/teach/district?format=csv", nullptr, teacher);
    EXPECT_NE(csv.raw.body.find("4B,6 × 7,6,4,2,0.600\r\n"), std::string::npos) << csv.raw.body;

    // Deleting a class takes its pupils and all their data with it.
    ASSERT_EQ(Call("DELETE", "/v1/teach/classes/" + std::to_string(classId), nullptr, teacher).status, 204);
    EXPECT_EQ(Call("GET", "/v1/pupil", nullptr, annDevice).status, 401);
    // The row left is Cara's 6 × 8 in the other class.
    EXPECT_EQ(database->Acquire()->Execute("SELECT COUNT(*) FROM pupil_facts")[0][0], "1");
    EXPECT_EQ(Call("GET", "/v1/teach/district", nullptr, teacher).body["classes"].size(), 1u);
}

TEST_P(ClassReportTest, PupilsGoWhenTheirSchoolYearEndsOrAfterTheDaysSet)
{
    Post(annDevice, "a1", {Fact("3 × 4", 1, 1, "2026-10-05T09:00:00Z")});
    // Joined 5 October 2026: kept through 31 July 2027.
    wallNow = ClassTime::ParseMoment("2027-07-31T23:59:59Z").value();
    // At the last second of 31 July the pupils still belong to the current school year, so none is
    // removed.
    EXPECT_EQ(api->ApplyRetention(), 0u);
    wallNow += 1s;
    // The jump of almost ten months has outlived the teacher's session, so a new one is needed
    // before a pupil can be added.
    teacher = Teacher("Ms Ivanova");
    // Cara is added in the first second of the new year, which puts her on the side that is kept.
    const std::int64_t cara = AddPupil(teacher, classId, "Cara");
    EXPECT_EQ(api->ApplyRetention(), 2u) << "Ann and Boris joined last school year";
    EXPECT_EQ(Call("GET", "/v1/pupil", nullptr, annDevice).status, 401);
    const Reply left = Call("GET", "/v1/teach/classes/" + std::to_string(classId), nullptr, teacher);
    ASSERT_EQ(left.body["pupils"].size(), 1u);
    EXPECT_EQ(left.body["pupils"][0]["id"], cara);
    EXPECT_EQ(database->Acquire()->Execute("SELECT COUNT(*) FROM pupil_facts")[0][0], "0");

    // By days: counted from the last batch.
    Restart({.passwordCost = PasswordCost::MINIMAL, .retentionDays = 30});
    const Caller caraDevice = JoinAs(code, cara, "2222");
    // The session from before the rebuild still works, because sessions are stored in the database
    // and not in the API object.
    const std::int64_t dan = AddPupil(teacher, classId, "Dan");
    Tick(std::chrono::days(20));
    Post(caraDevice, "c1", {Fact("3 × 4", 1, 1, "2027-08-21T09:00:00Z")}, 60, nullptr, "2027-08-21");
    Tick(std::chrono::days(11));
    // 20 + 11 = 31 days have passed since Dan was added, over the 30 set. Cara's last batch is 11
    // days old, so she stays, although she was added before Dan.
    EXPECT_EQ(api->ApplyRetention(), 1u) << "Dan never practised in 31 days";
    EXPECT_EQ(Call("GET", "/v1/pupil", nullptr, caraDevice).status, 200);
    EXPECT_EQ(database->Acquire()->Bind("SELECT COUNT(*) FROM pupils WHERE id = $1", {dan})[0][0], "0");

    // A teacher's sessions last a week, and are forgotten then.
    teacher = Teacher("Ms Ivanova");
    Tick(std::chrono::days(6));
    EXPECT_EQ(Call("GET", "/v1/teach/classes", nullptr, teacher).status, 200);
    Tick(std::chrono::days(1));
    // The request on the sixth day did not extend the session: it ends seven days after sign-in.
    EXPECT_EQ(Call("GET", "/v1/teach/classes", nullptr, teacher).status, 401);
    api->ApplyRetention();
    // An expired session is refused before its row is gone; the retention run is what deletes the
    // row, along with those from earlier sign-ins.
    EXPECT_EQ(database->Acquire()->Execute("SELECT COUNT(*) FROM teacher_sessions")[0][0], "0");
}

} // namespace

// The derived fixture is a suite of its own and needs its own list of back ends. The tests written
// for ClassTest are not run again by this.
INSTANTIATE_TEST_SUITE_P(BackEnds, ClassReportTest, testing::Values(BackEnd::SQLITE, BackEnd::POSTGRESQL), BackEndName);

} // namespace Numora::Server::Tests
