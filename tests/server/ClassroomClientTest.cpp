// SPDX-License-Identifier: GPL-3.0-or-later
// The game's class client against the class API over real HTTP: joining, wrong PINs and
// the pause after them, batches kept through failures and restarts and counted once,
// leaving.
#include "FakeClassServer.h"

#include "../app/kit/DriveClient.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>

namespace Numora::Server::Tests {

namespace {

using Engine::ClassroomClient;
using Problem = ClassroomClient::Problem;
using nlohmann::json;

constexpr double FRAME = 1.0 / 3.0; // the longest frame the runtime takes: 30 s in 90 frames

// One run of the game's services on a data folder that outlives it.
class ClientRun {
public:
    // Token and queue are found again by a later run only because both the data path and the
    // preferences file lie in the given folder. The server address is set last, since Client()
    // goes through services, which Attach provides.
    ClientRun(const std::filesystem::path& _dir, const std::string& _url)
    {
        Engine::Runtime::Options options;
        options.application.persistentDataPath = _dir.string();
        options.preferencesFile = _dir / "prefs.db";
        runtime = std::make_unique<Engine::Runtime>(options);
        services = &Engine::Services::Attach(*runtime, Engine::Services::Options{});
        Client().UseServer(_url);
    }
    ClassroomClient& Client() { return services->Classroom(); }
    // Frames with every answer in before each, as the driver runs them.
    void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i) {
            // Waiting here ties each result to a number of frames and not to the speed of the
            // network.
            Client().AwaitServer();
            runtime->RunFrame(FRAME);
        }
    }
    // Joins the fake server's class and runs frames until the answer is in, five at most. Without
    // an answer the test is marked as failed and REFUSED is returned, so callers can always read
    // an outcome.
    ClassroomClient::Outcome Join(const std::string& _pupil, const std::string& _pin)
    {
        std::optional<ClassroomClient::Outcome> outcome;
        Client().Join(FakeClassServer::CODE, _pupil, "", _pin, [&](const ClassroomClient::Outcome& _o) { outcome = _o; });
        // Stops at the first answer, so that little game time passes between one try and the next.
        for (int i = 0; i < 5 && !outcome; ++i) {
            Frames(1);
        }
        EXPECT_TRUE(outcome.has_value()) << "the join got no answer";
        return outcome.value_or(ClassroomClient::Outcome{Problem::REFUSED, 0});
    }

    std::unique_ptr<Engine::Runtime> runtime;
    // Not owned: it refers to what Attach returned for the runtime above and is of use only while
    // that runtime lives.
    Engine::Services* services = nullptr;
};

// The server and the folder belong to the fixture, so they outlast each ClientRun in a test body.
// That lets a test restart the game against the same state, and the folder is removed only after
// the runs have closed.
class ClassroomClientTest : public testing::Test {
protected:
    ~ClassroomClientTest() override { std::filesystem::remove_all(dir); }
    // A batch for one fact with every answer right. It carries no key: QueueBatch gives it one and
    // returns it.
    json Batch(int _answers) { return {{"day", "2026-12-31"}, {"seconds", 30}, {"facts", json::array({{{"fact", "3 × 4"}, {"answers", _answers}, {"right", _answers}}})}}; }

    FakeClassServer server;
    std::filesystem::path dir = App::Testing::MakeTempDir("numora-class-client");
};

TEST_F(ClassroomClientTest, ALookUpNamesTheClassAndItsPupilsAndAWrongCodeSaysSo)
{
    ClientRun run(dir, server.Url());
    std::map<std::string, std::pair<ClassroomClient::Outcome, ClassroomClient::ClassInfo>> answers;
    // The first is typed in small letters with a dash and still finds the class; the second has
    // the right length but another last letter.
    for (const std::string code : {"abcd-efgh", "ABCDEFGJ", "ABC"}) { // the last is too short: no request at all
        // The code is captured by value because the callback can run after the loop variable is
        // gone.
        run.Client().LookUp(code, [&answers, code](const ClassroomClient::Outcome& _outcome,
                                                   const ClassroomClient::ClassInfo& _info) {
            answers[code] = {_outcome, _info};
        });
    }
    run.Frames(2);
    // Checked first, because reading a missing entry of the map would quietly create an empty one.
    ASSERT_EQ(answers.size(), 3U);
    const auto& [found, info] = answers["abcd-efgh"];
    EXPECT_TRUE(found.Ok());
    EXPECT_EQ(info.name, "4B");
    ASSERT_EQ(info.pupils.size(), 2U);
    EXPECT_EQ(info.pupils[1].name, "Boris");
    EXPECT_EQ(info.pupils[1].id, "8");
    EXPECT_TRUE(info.pupils[1].hasPin);
    EXPECT_EQ(answers["ABCDEFGJ"].first.problem, Problem::WRONG_CODE);
    EXPECT_EQ(answers["ABC"].first.problem, Problem::WRONG_CODE);
}

TEST_F(ClassroomClientTest, WrongPinsCountDownThenThePauseTheServerSaysAndTheTokenIsKeptOnlyOnSuccess)
{
    ClientRun run(dir, server.Url());
    // Five wrong PINs leave 4, 3, 2, 1 and 0 tries. The fifth is still answered as a wrong PIN;
    // the pause shows only at the next try.
    for (int tries = 4; tries >= 0; --tries) {
        const ClassroomClient::Outcome outcome = run.Join("8", "1111");
        EXPECT_EQ(outcome.problem, Problem::WRONG_PIN);
        EXPECT_EQ(outcome.triesLeft, tries);
    }
    // Even the right PIN is refused during the pause, and the client passes on the server's 30
    // seconds.
    const ClassroomClient::Outcome paused = run.Join("8", FakeClassServer::BORIS_PIN);
    EXPECT_EQ(paused.problem, Problem::TOO_MANY_TRIES);
    EXPECT_EQ(paused.retryAfterSeconds, 30);
    EXPECT_FALSE(run.Client().IsJoined());

    // Ada sets her PIN on joining; the game keeps her token, class and name.
    EXPECT_TRUE(run.Join("7", "2468").Ok());
    EXPECT_TRUE(run.Client().IsJoined());
    EXPECT_EQ(run.Client().ClassName(), "4B");
    EXPECT_EQ(run.Client().PupilName(), "Ada");
    run.Frames(2);
    ASSERT_TRUE(run.Client().CurrentAssignment().has_value());
    EXPECT_EQ(run.Client().CurrentAssignment()->set, "m3");
    EXPECT_EQ(run.Client().CurrentAssignment()->goal, 20);
    // The PIN is kept nowhere; the token is.
    ASSERT_TRUE(std::filesystem::exists(dir / "prefs.db"));
    // Read as raw bytes, so the PIN would be found wherever in the file it was stored.
    const std::string prefs = [&] {
        std::ifstream file(dir / "prefs.db", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    EXPECT_EQ(prefs.find("2468"), std::string::npos);
    // Also proves that the file was read and had been written, without which the missing PIN above
    // would mean nothing.
    EXPECT_NE(prefs.find("ClassroomToken"), std::string::npos);
}

TEST_F(ClassroomClientTest, ABatchWaitsThroughFailuresWithBackOffAndArrivesOnce)
{
    ClientRun run(dir, server.Url());
    ASSERT_TRUE(run.Join("7", "2468").Ok());
    // Switched on only after the join, which needs a working server.
    server.SetFailing(true);
    const std::string key = run.Client().QueueBatch(Batch(3), "1000");
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(run.Client().QueuedMark(), "1000");
    run.Frames(2);
    ASSERT_TRUE(run.Client().RetryIn().has_value());
    // The margin of one second allows for the frames that have already run off the wait.
    EXPECT_NEAR(*run.Client().RetryIn(), 30.0, 1.0);
    // 92 frames of a third of a second are about 30.7 s, just past the first wait of 30 s. The
    // second try then fails, and the new wait of 60 s has hardly begun, hence more than 50.
    run.Frames(92); // the second failure doubles the wait
    ASSERT_TRUE(run.Client().RetryIn().has_value());
    EXPECT_GT(*run.Client().RetryIn(), 50.0);
    EXPECT_EQ(run.Client().QueuedBatches(), 1);

    // The server takes the batch but its answer is lost: the retry carries the same key,
    // and the server counts it once.
    server.SetFailing(false);
    server.SetLosingAnswers(true);
    // Sends without waiting for the back-off to run out.
    run.Client().SendNow();
    run.Frames(2);
    EXPECT_EQ(run.Client().QueuedBatches(), 1);
    server.SetLosingAnswers(false);
    run.Client().SendNow();
    run.Frames(2);
    EXPECT_EQ(run.Client().QueuedBatches(), 0);
    EXPECT_EQ(run.Client().DeliveredBatches(), 1);
    const std::vector<json> received = server.Received();
    // Received lists each arrival, the repeated one included, while StoredKeys lists what was
    // counted. The tries made while the server was failing appear in neither.
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[0]["key"], key);
    EXPECT_EQ(received[1]["key"], key);
    EXPECT_EQ(received[1]["facts"][0]["answers"], 3);
    EXPECT_EQ(server.StoredKeys(), std::vector<std::string>{key});
    EXPECT_FALSE(run.Client().RetryIn().has_value());
}

TEST_F(ClassroomClientTest, ABatchKeptWhenTheGameStopsGoesAtTheNextStartUnderItsKey)
{
    std::string key;
    {
        // The inner scope ends this run before the next one opens the same folder.
        ClientRun run(dir, server.Url());
        ASSERT_TRUE(run.Join("7", "2468").Ok());
        server.SetLosingAnswers(true);
        key = run.Client().QueueBatch(Batch(2), "2000");
        run.Frames(2);
        EXPECT_EQ(run.Client().QueuedBatches(), 1);
    } // the game ends before an acknowledgement came
    server.SetLosingAnswers(false);
    ClientRun again(dir, server.Url());
    // No Join was called in this run, so the token came from the folder.
    EXPECT_TRUE(again.Client().IsJoined());
    again.Frames(2);
    EXPECT_EQ(again.Client().QueuedBatches(), 0);
    // The mark outlives both the restart and the delivery, so it still tells how far the history
    // has been queued.
    EXPECT_EQ(again.Client().QueuedMark(), "2000");
    EXPECT_EQ(server.StoredKeys(), std::vector<std::string>{key});
    EXPECT_EQ(server.Received().size(), 2U);
}

TEST_F(ClassroomClientTest, LeavingEndsTheTokenOnTheServerAndForgetsTheClassHere)
{
    ClientRun run(dir, server.Url());
    ASSERT_TRUE(run.Join("7", "2468").Ok());
    server.SetFailing(true);
    run.Client().QueueBatch(Batch(1), "3000");
    std::optional<ClassroomClient::Outcome> left;
    run.Client().Leave([&](const ClassroomClient::Outcome& _outcome) { left = _outcome; });
    run.Frames(3);
    ASSERT_TRUE(left.has_value());
    // The failing switch holds back batches but not this request, so the class is left while a
    // batch is still waiting.
    EXPECT_TRUE(left->Ok());
    EXPECT_EQ(server.Leaves(), 1);
    EXPECT_FALSE(run.Client().IsJoined());
    EXPECT_FALSE(run.Client().CurrentAssignment().has_value());
    // The waiting batch is dropped and not sent later, as the token it needs has ended.
    EXPECT_EQ(run.Client().QueuedBatches(), 0);
    // A new run is not in the class either.
    ClientRun again(dir, server.Url());
    EXPECT_FALSE(again.Client().IsJoined());
}

TEST_F(ClassroomClientTest, APupilTheTeacherRemovedIsOutOfTheClassAtTheNextAnswer)
{
    ClientRun run(dir, server.Url());
    ASSERT_TRUE(run.Join("7", "2468").Ok());
    run.Frames(2);
    run.Client().QueueBatch(Batch(1), "4000");
    server.SetFailing(true); // the batch waits
    run.Frames(2);
    server.RemovePupil("7");
    std::optional<ClassroomClient::Outcome> read;
    // The removal comes to light through an ordinary request: its answer alone makes the client
    // leave the class and empty its queue.
    run.Client().FetchAssignment([&](const ClassroomClient::Outcome& _outcome) { read = _outcome; });
    run.Frames(2);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->problem, Problem::REMOVED);
    EXPECT_TRUE(run.Client().WasRemoved());
    EXPECT_FALSE(run.Client().IsJoined());
    EXPECT_EQ(run.Client().QueuedBatches(), 0) << "a removed pupil's facts are gone on the server too";
    EXPECT_TRUE(run.Join("7", "2468").Ok());
    // A successful join clears the mark of the earlier removal.
    EXPECT_FALSE(run.Client().WasRemoved());
}

} // namespace

} // namespace Numora::Server::Tests
