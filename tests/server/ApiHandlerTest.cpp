// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerFixture.h"

#include "engine/core/Random.h"
#include "server/PlayerToken.h"
#include "server/RankBuckets.h"

#include <fstream>
#include <iterator>

namespace Numora::Server::Tests {

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

std::vector<std::pair<std::string, std::int64_t>> Names(const json& _top)
{
    std::vector<std::pair<std::string, std::int64_t>> names;
    for (const json& entry : _top) {
        names.emplace_back(entry.at("name").get<std::string>(), entry.at("rank").get<std::int64_t>());
    }
    return names;
}

using Ranked = std::vector<std::pair<std::string, std::int64_t>>;

} // namespace

TEST_P(ServerTest, PlayersGetATokenAndUniqueTrimmedNames)
{
    const Reply ann = Call("POST", "/v1/players", R"({"name":"  Ann \t"})");
    ASSERT_EQ(ann.status, 201);
    EXPECT_EQ(ann.body["name"], "Ann");
    EXPECT_TRUE(PlayerToken::IsWellFormed(ann.body["token"].get<std::string>()));
    const Reply bob = Call("POST", "/v1/players", R"({"name":"Bob"})");
    ASSERT_EQ(bob.status, 201);
    EXPECT_NE(bob.body["id"], ann.body["id"]);
    EXPECT_NE(bob.body["token"], ann.body["token"]);

    // Taken, whatever the case and the spaces around it.
    const Reply again = Call("POST", "/v1/players", R"({"name":" ANN"})");
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body["error"], "the name is taken");
    // 24 Cyrillic letters are 24 characters, not 48 bytes.
    EXPECT_EQ(Call("POST", "/v1/players", json{{"name", "Жжжжжжжжжжжжжжжжжжжжжжжж"}}.dump()).status, 201);
}

TEST_P(ServerTest, BadPlayerRequestsAreRefused)
{
    const struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        {"not JSON", "{name"},
        {"not an object", R"(["Ann"])"},
        {"no name", R"({"nick":"Ann"})"},
        {"name not text", R"({"name":7})"},
        {"empty", R"({"name":""})"},
        {"only spaces", R"({"name":"   "})"},
        {"25 characters", json{{"name", std::string(25, 'a')}}.dump()},
        {"a control character", json{{"name", "An\x01n"}}.dump()},
        {"a line break inside", json{{"name", "An\nn"}}.dump()},
        {"a C1 control", json{{"name", "An\u0085n"}}.dump()},
        {"broken UTF-8", "{\"name\":\"An\xC3\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply = Call("POST", "/v1/players", c.body);
        EXPECT_EQ(reply.status, 400);
        EXPECT_TRUE(reply.body.contains("error"));
    }
}

TEST_P(ServerTest, EachPlayerKeepsTheBestPerBoardAndRanksFollowIt)
{
    const std::string ann = Join("Ann");
    const std::string bob = Join("Bob");
    const std::string cid = Join("Cid");

    EXPECT_EQ(Post(QUIZ, 300, ann, "").body, (json{{"best", 300}, {"rank", 1}, {"count", 1}}));
    EXPECT_EQ(Post(QUIZ, 500, bob, "").body, (json{{"best", 500}, {"rank", 1}, {"count", 2}}));
    // A lower score keeps the best, and the rank that goes with it.
    EXPECT_EQ(Post(QUIZ, 100, ann, "").body, (json{{"best", 300}, {"rank", 2}, {"count", 2}}));
    EXPECT_EQ(Post(QUIZ, 300, cid, "").body, (json{{"best", 300}, {"rank", 2}, {"count", 3}}));
    EXPECT_EQ(Post(QUIZ, 900, ann, "").body, (json{{"best", 900}, {"rank", 1}, {"count", 3}}));

    const Reply board = Call("GET", "/v1/boards/" + QUIZ);
    ASSERT_EQ(board.status, 200);
    EXPECT_EQ(board.body["count"], 3);
    // Equal scores share a rank; the one who got there first is listed first.
    EXPECT_EQ(Names(board.body["top"]), (Ranked{{"Ann", 1}, {"Bob", 2}, {"Cid", 3}}));
    Post(QUIZ, 500, cid, "");
    EXPECT_EQ(Names(Call("GET", "/v1/boards/" + QUIZ).body["top"]), (Ranked{{"Ann", 1}, {"Bob", 2}, {"Cid", 2}}));
    // Boards are apart.
    EXPECT_EQ(Call("GET", "/v1/boards/" + MARATHON).body["count"], 0);
}

TEST_P(ServerTest, TheAntiRecordBoardRanksTheLowestFirst)
{
    const std::string ann = Join("Ann");
    const std::string bob = Join("Bob");
    Post(ANTI, -30, ann, "");
    EXPECT_EQ(Post(ANTI, -50, bob, "").body, (json{{"best", -50}, {"rank", 1}, {"count", 2}}));
    // -20 is not deeper than -30: Ann's best stays.
    EXPECT_EQ(Post(ANTI, -20, ann, "").body, (json{{"best", -30}, {"rank", 2}, {"count", 2}}));
    EXPECT_EQ(Post(ANTI, -80, ann, "").body, (json{{"best", -80}, {"rank", 1}, {"count", 2}}));
    const Reply board = Call("GET", "/v1/boards/" + ANTI);
    EXPECT_EQ(board.body["lowestFirst"], true);
    EXPECT_EQ(Names(board.body["top"]), (Ranked{{"Ann", 1}, {"Bob", 2}}));
    EXPECT_EQ(board.body["top"][0]["score"], -80);
}

TEST_P(ServerTest, ARetriedPostCountsOnce)
{
    const std::string ann = Join("Ann");
    const std::string bob = Join("Bob");
    Post(QUIZ, 200, bob, "");
    EXPECT_EQ(Post(QUIZ, 100, ann, "run-1").body, (json{{"best", 100}, {"rank", 2}, {"count", 2}}));
    // The same key again, even with another score, changes nothing.
    EXPECT_EQ(Post(QUIZ, 100, ann, "run-1").body, (json{{"best", 100}, {"rank", 2}, {"count", 2}}));
    EXPECT_EQ(Post(QUIZ, 999, ann, "run-1").body, (json{{"best", 100}, {"rank", 2}, {"count", 2}}));
    // Another player's key of the same text is that player's own.
    EXPECT_EQ(Post(QUIZ, 300, bob, "run-1").body, (json{{"best", 300}, {"rank", 1}, {"count", 2}}));
    // A key is per board.
    EXPECT_EQ(Post(MARATHON, 40, ann, "run-1").body, (json{{"best", 40}, {"rank", 1}, {"count", 1}}));
}

TEST_P(ServerTest, ReadsGiveTheTopTheCountAndTheReadersOwnEntry)
{
    std::vector<std::string> tokens;
    for (int i = 0; i < 12; ++i) {
        tokens.push_back(Join("P" + std::to_string(i)));
        Post(MARATHON, 10 * i, tokens.back(), "");
    }
    const std::string late = Join("Late");
    Tick(1500ms);
    Post(MARATHON, 5, late, "");

    const Reply top = Call("GET", "/v1/boards/" + MARATHON);
    ASSERT_EQ(top.status, 200);
    EXPECT_EQ(top.body["count"], 13);
    ASSERT_EQ(top.body["top"].size(), 10u) << "ten by default";
    EXPECT_EQ(top.body["top"][0], (json{{"rank", 1}, {"name", "P11"}, {"score", 110}, {"time", "2026-03-14T00:00:00.000Z"}}));
    EXPECT_EQ(top.body["top"][9]["name"], "P2");
    EXPECT_TRUE(top.body["me"].is_null());

    const Reply mine = Call("GET", "/v1/boards/" + MARATHON + "?limit=3&around=me", "", late);
    ASSERT_EQ(mine.status, 200);
    EXPECT_EQ(Names(mine.body["top"]), (Ranked{{"P11", 1}, {"P10", 2}, {"P9", 3}}));
    EXPECT_EQ(mine.body["me"], (json{{"rank", 12}, {"name", "Late"}, {"score", 5}, {"time", "2026-03-14T00:00:01.500Z"}}));
    // Not on this board yet: no entry, still the board.
    const Reply elsewhere = Call("GET", "/v1/boards/" + QUIZ + "?around=me", "", late);
    EXPECT_EQ(elsewhere.status, 200);
    EXPECT_TRUE(elsewhere.body["me"].is_null());
    EXPECT_EQ(elsewhere.body["count"], 0);
}

TEST_P(ServerTest, AbuseAndBadInputGetTheirStatus)
{
    const std::string ann = Join("Ann");
    const std::string stranger = PlayerToken::Generate();
    const std::string scores = "/v1/boards/" + QUIZ + "/scores";
    const struct Case {
        const char* what;
        std::string method, target, body, token;
        int status;
    } cases[] = {
        {"score not a number", "POST", scores, R"({"score":"5","key":"a"})", ann, 400},
        {"score a fraction", "POST", scores, R"({"score":5.5,"key":"a"})", ann, 400},
        {"score too high", "POST", scores, R"({"score":10000001,"key":"a"})", ann, 400},
        {"score past 64 bits", "POST", scores, R"({"score":18446744073709551615,"key":"a"})", ann, 400},
        {"negative on a positive board", "POST", scores, R"({"score":-1,"key":"a"})", ann, 400},
        {"positive on the anti-record", "POST", "/v1/boards/" + ANTI + "/scores", R"({"score":1,"key":"a"})", ann, 400},
        {"no key", "POST", scores, R"({"score":5})", ann, 400},
        {"key with a space", "POST", scores, R"({"score":5,"key":"a b"})", ann, 400},
        {"key too long", "POST", scores, json{{"score", 5}, {"key", std::string(65, 'k')}}.dump(), ann, 400},
        {"not JSON", "POST", scores, "score=5", ann, 400},
        {"no token", "POST", scores, R"({"score":5,"key":"a"})", "", 401},
        {"malformed token", "POST", scores, R"({"score":5,"key":"a"})", "x' OR 1=1 --", 401},
        {"unknown token", "POST", scores, R"({"score":5,"key":"a"})", stranger, 401},
        {"unknown board", "POST", "/v1/boards/NOPE/scores", R"({"score":5,"key":"a"})", ann, 404},
        {"board id with a quote", "GET", "/v1/boards/A'B", "", "", 404},
        {"unknown path", "GET", "/v2/health", "", "", 404},
        {"under a board", "GET", "/v1/boards/" + QUIZ + "/players", "", "", 404},
        {"wrong method", "GET", scores, "", ann, 405},
        {"limit zero", "GET", "/v1/boards/" + QUIZ + "?limit=0", "", "", 400},
        {"limit over 100", "GET", "/v1/boards/" + QUIZ + "?limit=101", "", "", 400},
        {"limit not a number", "GET", "/v1/boards/" + QUIZ + "?limit=1e3", "", "", 400},
        {"broken escape", "GET", "/v1/boards/" + QUIZ + "?limit=%4", "", "", 400},
        {"around someone else", "GET", "/v1/boards/" + QUIZ + "?around=bob", "", ann, 400},
        {"around me without a token", "GET", "/v1/boards/" + QUIZ + "?around=me", "", "", 401},
        {"body over 4 KiB", "POST", "/v1/players", json{{"name", std::string(4100, 'a')}}.dump(), "", 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply = Call(c.method, c.target, c.body, c.token);
        EXPECT_EQ(reply.status, c.status) << reply.body.dump();
        EXPECT_TRUE(reply.body.contains("error"));
    }
    // None of them reached the board.
    EXPECT_EQ(Call("GET", "/v1/boards/" + QUIZ).body["count"], 0);
    EXPECT_EQ(Call("GET", "/v1/boards/" + QUIZ + "?limit=100&around=me", "", ann).status, 200);
}

TEST_P(ServerTest, MoreThanTenPostsASecondPerTokenAreRefused)
{
    const std::string ann = Join("Ann");
    const std::string bob = Join("Bob");
    for (int i = 1; i <= 10; ++i) {
        ASSERT_EQ(Post(QUIZ, i, ann, "").status, 200) << "post " << i;
        Tick(50ms);
    }
    const Reply eleventh = Post(QUIZ, 11, ann, "");
    EXPECT_EQ(eleventh.status, 429);
    EXPECT_TRUE(eleventh.body.contains("error"));
    // Another player has a limit of their own.
    EXPECT_EQ(Post(QUIZ, 1, bob, "").status, 200);
    // A second after the first post, one more fits; the refused one was not counted.
    Tick(500ms);
    EXPECT_EQ(Post(QUIZ, 12, ann, "").body, (json{{"best", 12}, {"rank", 1}, {"count", 2}}));
    EXPECT_EQ(Post(QUIZ, 13, ann, "").status, 429);
}

TEST_P(ServerTest, RanksMatchACountOfBetterScores)
{
    // Scores spread over several levels of the rank index, with ties, against a plain count.
    Engine::Random random(20);
    std::vector<std::pair<std::string, std::int64_t>> players;
    for (int i = 0; i < 60; ++i) {
        const std::int64_t score = i % 5 == 0 ? 4096 : random.Range(0, 1 << (i % 23 + 1));
        const std::string token = Join("R" + std::to_string(i));
        ASSERT_EQ(Post(PRACTICE, score, token, "").status, 200);
        players.emplace_back(token, score);
    }
    for (const auto& [token, score] : players) {
        std::int64_t better = 0;
        for (const auto& other : players) {
            better += other.second > score ? 1 : 0;
        }
        const Reply mine = Call("GET", "/v1/boards/" + PRACTICE + "?limit=1&around=me", "", token);
        ASSERT_EQ(mine.body["me"]["rank"], better + 1) << "score " << score;
    }
}

TEST_P(ServerTest, AStorageFailureIsA503AndTheServerGoesOn)
{
    const std::string ann = Join("Ann");
    database->Acquire()->Execute("DROP TABLE rank_buckets");
    // The table a post writes in its transaction.
    database->Acquire()->Execute("ALTER TABLE rank_moves RENAME TO rank_moves_away");
    const Reply read = Call("GET", "/v1/boards/" + QUIZ);
    EXPECT_EQ(read.status, 503);
    EXPECT_EQ(read.body["error"], "the leaderboard storage is unavailable");
    EXPECT_EQ(Post(QUIZ, 10, ann, "").status, 503);
    // Nothing half-written: the failed post left no best behind.
    database->Acquire()->Execute("CREATE TABLE rank_buckets(board TEXT NOT NULL, level INTEGER NOT NULL,"
                                 " bucket BIGINT NOT NULL, n BIGINT NOT NULL, PRIMARY KEY(board, level, bucket))");
    database->Acquire()->Execute("ALTER TABLE rank_moves_away RENAME TO rank_moves");
    EXPECT_EQ(Call("GET", "/v1/boards/" + QUIZ + "?around=me", "", ann).body["me"], nullptr);
    EXPECT_EQ(Call("GET", "/v1/health").status, 200);
}

TEST_P(ServerTest, HealthNamesTheStorage)
{
    const Reply health = Call("GET", "/v1/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body["status"], "ok");
    EXPECT_EQ(health.body["storage"], GetParam() == BackEnd::SQLITE ? "sqlite" : "postgresql");
}

TEST_P(ServerTest, ReopeningKeepsTheBoards)
{
    const std::string ann = Join("Ann");
    Post(QUIZ, 70, ann, "once");
    api.reset();
    store.reset();
    database = Database::Open(scratch->Location());
    store = std::make_unique<ScoreStore>(*database, [this] { return wallNow; });
    api = std::make_unique<ApiHandler>(*store, BoardTable::Standard(), *limiter, *addressLimits);
    EXPECT_EQ(Post(QUIZ, 70, ann, "once").body, (json{{"best", 70}, {"rank", 1}, {"count", 1}}));
    EXPECT_EQ(Call("GET", "/v1/boards/" + QUIZ).body["count"], 1);

    // A database from a newer server is left alone.
    database->Acquire()->Execute("UPDATE schema_version SET version = 99");
    EXPECT_THROW(Database::Open(scratch->Location()), StoreError);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ServerTest, testing::Values(BackEnd::SQLITE, BackEnd::POSTGRESQL), BackEndName);

TEST(ServerStorageTest, TheDatabaseHoldsOnlyTheTokensDigest)
{
    ScratchDatabase scratch(BackEnd::SQLITE);
    std::string token;
    {
        auto database = Database::Open(scratch.Location());
        ScoreStore store(*database, [] { return std::chrono::system_clock::now(); });
        RateLimiter limiter([] { return std::chrono::steady_clock::now(); });
        AddressLimits addressLimits([] { return std::chrono::steady_clock::now(); });
        ApiHandler api(store, BoardTable::Standard(), limiter, addressLimits);
        const ApiResponse reply = api.Handle({.method = "POST", .target = "/v1/players", .body = R"({"name":"Ann"})"});
        token = json::parse(reply.body).at("token").get<std::string>();
        EXPECT_TRUE(store.FindPlayer(PlayerToken::Digest(token)).has_value());
        EXPECT_FALSE(store.FindPlayer(token).has_value());
    }
    std::string bytes;
    for (const auto& file : std::filesystem::directory_iterator(scratch.Folder())) {
        std::ifstream in(file.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(bytes.find(token), std::string::npos);
    EXPECT_NE(bytes.find(PlayerToken::Digest(token)), std::string::npos);
}

} // namespace Numora::Server::Tests

namespace Numora::Server::Tests {

TEST_P(ServerTest, NamesThatCouldPassForAnotherAreRefused)
{
    ASSERT_EQ(Call("POST", "/v1/players", R"({"name":"Zed"})").status, 201);
    const struct Case {
        const char* what;
        std::string name;
        int status;
    } cases[] = {
        {"a zero-width space", "Zed\u200B", 400},
        {"a right-to-left override", "\u202EdeZ", 400},
        {"a byte-order mark", "\uFEFFZed", 400},
        {"a soft hyphen", "Z\u00ADed", 400},
        {"a Cyrillic e", "Z\u0435d", 409},
        {"a Greek capital zeta", "\u0396ed", 409},
        {"no-break spaces around", "\u00A0Zed\u00A0", 409},
        {"an ideographic space before", "\u3000Zed", 409},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Call("POST", "/v1/players", json{{"name", c.name}}.dump()).status, c.status);
    }
    // Stored as shown: composed, with one plain space between words.
    const Reply composed = Call("POST", "/v1/players", json{{"name", "Ame\u0301lie \u00A0 \u2003Roux"}}.dump());
    ASSERT_EQ(composed.status, 201);
    EXPECT_EQ(composed.body["name"], "Am\u00E9lie Roux");
    EXPECT_EQ(Call("POST", "/v1/players", json{{"name", "Am\u00E9lie Roux"}}.dump()).status, 409);
}

TEST_P(ServerTest, PlayersWhoLookedAlikeBeforeTheSkeletonsKeepTheirNames)
{
    // A database of the first schema, where "Zed" and "Zеd" could both join.
    for (const char* statement :
         {"DROP TABLE rank_moves", "DROP INDEX players_skeleton", "DROP INDEX posts_time", "DROP TABLE heartbeat",
          "ALTER TABLE players DROP COLUMN name_skeleton", "UPDATE schema_version SET version = 1",
          "INSERT INTO players(name, name_key, token_hash, created) VALUES('Zed', 'zed', 'a', 't')",
          "INSERT INTO players(name, name_key, token_hash, created) VALUES('Z\u0435d', 'z\u0435d', 'b', 't')"}) {
        database->Acquire()->Execute(statement);
    }
    api.reset();
    store.reset();
    database = Database::Open(scratch->Location());
    store = std::make_unique<ScoreStore>(*database, [this] { return wallNow; });
    api = std::make_unique<ApiHandler>(*store, BoardTable::Standard(), *limiter, *addressLimits);
    EXPECT_EQ(database->Acquire()->Execute("SELECT COUNT(*) FROM players")[0][0], "2");
    EXPECT_EQ(Call("POST", "/v1/players", R"({"name":"Z\u0435d"})").status, 409);
    EXPECT_EQ(Call("POST", "/v1/players", R"({"name":"Ned"})").status, 201);
}

TEST_P(ServerTest, RegistrationsAndWrongTokensAreLimitedPerAddress)
{
    const auto join = [&](const std::string& _address, int _i) {
        return api->Handle({.method = "POST",
                            .target = "/v1/players",
                            .body = json{{"name", "P" + std::to_string(_i)}}.dump(),
                            .address = _address});
    };
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(join("192.0.2.1", i).status, 201) << i;
    }
    const ApiResponse refused = join("192.0.2.1", 30);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.retryAfter, 2) << "one more every two seconds";
    EXPECT_EQ(join("192.0.2.2", 31).status, 201) << "another address has its own";
    Tick(2s);
    EXPECT_EQ(join("192.0.2.1", 32).status, 201);
    EXPECT_EQ(join("192.0.2.1", 33).status, 429);

    const std::string ann = Join("Ann");
    const auto post = [&](const std::string& _token) {
        return api->Handle({.method = "POST",
                            .target = "/v1/boards/" + QUIZ + "/scores",
                            .authorization = "Bearer " + _token,
                            .body = json{{"score", 5}, {"key", "k" + std::to_string(++keys)}}.dump(),
                            .address = "192.0.2.3"});
    };
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(post(PlayerToken::Generate()).status, 401) << i;
    }
    const ApiResponse guessing = post(PlayerToken::Generate());
    EXPECT_EQ(guessing.status, 429);
    EXPECT_EQ(guessing.retryAfter, 1);
    Tick(1s);
    EXPECT_EQ(post(ann).status, 200);
}

TEST_P(ServerTest, PostKeysAreForgottenAfterTheirWindow)
{
    const std::string ann = Join("Ann");
    ASSERT_EQ(Post(QUIZ, 50, ann, "old").status, 200);
    Tick(std::chrono::hours(24 * 8));
    ASSERT_EQ(Post(QUIZ, 40, ann, "new").status, 200);
    store->ForgetPostsBefore(wallNow - std::chrono::hours(24 * 7));
    const auto kept = database->Acquire()->Execute("SELECT key FROM posts");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0][0], "new");
    // The best is kept whatever happens to the keys.
    EXPECT_EQ(Post(QUIZ, 50, ann, "old").body, (json{{"best", 50}, {"rank", 1}, {"count", 1}}));
}

TEST_P(ServerTest, StorageErrorsAreAnsweredWithRetryAfter)
{
    database->Acquire()->Execute("DROP TABLE heartbeat");
    const ApiResponse health = api->Handle({.method = "GET", .target = "/v1/health"});
    EXPECT_EQ(health.status, 503);
    EXPECT_EQ(health.retryAfter, 1);
    EXPECT_EQ(api->Handle({.method = "GET", .target = "/v1/ready"}).status, 200);
}

} // namespace Numora::Server::Tests

namespace Numora::Server::Tests {

namespace {

// The rank index against the best table it counts: every level's counters as a plain
// count of the bests would give them.
void ExpectIndexMatchesBests(Database& _database, const std::string& _board)
{
    auto connection = _database.Acquire();
    const auto bests = connection->Execute("SELECT rank_value FROM best WHERE board = '" + _board + "'");
    for (int level = 0; level < RankBuckets::LEVELS; ++level) {
        std::map<std::int64_t, std::int64_t> expected;
        for (const SqlRow& row : bests) {
            ++expected[RankBuckets::Bucket(std::stoull(*row[0]), level)];
        }
        std::map<std::int64_t, std::int64_t> stored;
        for (const SqlRow& row : connection->Execute("SELECT bucket, n FROM rank_buckets WHERE board = '" + _board +
                                                     "' AND level = " + std::to_string(level) + " AND n <> 0")) {
            stored[std::stoll(*row[0])] = std::stoll(*row[1]);
        }
        EXPECT_EQ(stored, expected) << "level " << level;
    }
}

} // namespace

TEST_P(ServerTest, RankMovesFoldIntoTheIndexWithoutChangingARank)
{
    Engine::Random random(7);
    std::vector<std::string> tokens;
    for (int i = 0; i < 25; ++i) {
        tokens.push_back(Join("F" + std::to_string(i)));
    }
    // New entries and improvements, some folded halfway.
    for (int round = 0; round < 4; ++round) {
        for (const std::string& token : tokens) {
            ASSERT_EQ(Post(PRACTICE, random.Range(0, 5000) + round * 1000, token, "").status, 200);
        }
        if (round == 1) {
            store->FoldRankMoves();
        }
    }
    const auto ranks = [&] {
        std::vector<json> mine;
        for (const std::string& token : tokens) {
            mine.push_back(Call("GET", "/v1/boards/" + PRACTICE + "?limit=1&around=me", "", token).body["me"]);
        }
        return mine;
    };
    const auto before = ranks();
    EXPECT_GT(std::stoi(*database->Acquire()->Execute("SELECT COUNT(*) FROM rank_moves")[0][0]), 0);
    store->FoldRankMoves();
    EXPECT_EQ(database->Acquire()->Execute("SELECT COUNT(*) FROM rank_moves")[0][0], "0");
    EXPECT_EQ(ranks(), before);
    EXPECT_EQ(Call("GET", "/v1/boards/" + PRACTICE).body["count"], 25);
    ExpectIndexMatchesBests(*database, PRACTICE);
}

} // namespace Numora::Server::Tests
