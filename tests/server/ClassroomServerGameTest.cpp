// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's Training session reaching a teacher's heat map on a real numora-server, on
// both back ends: the teacher makes the class and its assignment, the pupil joins through
// the game's driver and trains it, and the heat map shows the session's answers once.
#include "ServerFixture.h"

#include "../app/kit/DriveClient.h"
#include "../app/kit/TaskText.h"
#include "server/LeaderboardServer.h"

namespace Numora::Server::Tests {

namespace {

using App::Testing::DriveClient;
using App::Testing::NodeAt;
using nlohmann::json;

const std::string SCREEN = "Canvas/GameController/SafeZone/mainMenuUIC/classroomScreen/";
const std::string TRAINING = "Canvas/GameController/SafeZone/trainingUIC";

class ClassroomServerGameTest : public testing::TestWithParam<BackEnd> {
protected:
    void SetUp() override
    {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        if (scratch->Location().empty()) {
            GTEST_SKIP() << "no PostgreSQL cluster (NUMORA_TEST_POSTGRES) here";
        }
        ServerOptions options;
        options.db = scratch->Location();
        options.threads = 2;
        options.classes.passwordCost = PasswordCost::MINIMAL;
        server = std::make_unique<LeaderboardServer>(options);
        port = server->Bind("127.0.0.1", 0);
        server->Start();
    }
    void TearDown() override
    {
        game.reset();
        server.reset();
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }

    // The teacher's side, called in the process as the page's requests would be.
    json Teach(const std::string& _method, const std::string& _target, const json& _body = nullptr)
    {
        const ApiResponse response = server->Classes().Handle({.method = _method,
                                                               .target = _target,
                                                               .authorization = "",
                                                               .body = _body.is_null() ? "" : _body.dump(),
                                                               .address = "192.0.2.1",
                                                               .cookie = "numora_teach=" + cookie,
                                                               .csrf = csrf,
                                                               .contentType = _body.is_null() ? "" : "application/json"});
        EXPECT_LT(response.status, 300) << _method << " " << _target << ": " << response.body;
        if (response.status == 200 || response.status == 201) {
            for (const auto& [name, value] : response.headers) {
                if (name == "Set-Cookie" && cookie.empty()) {
                    cookie = value.substr(value.find('=') + 1, 32);
                }
            }
        }
        return response.body.empty() ? json() : json::parse(response.body, nullptr, false);
    }
    void Press(const std::string& _handler)
    {
        game->TapHandler(_handler);
        game->Frames(3);
    }
    std::string Text(const std::string& _path) { return NodeAt(game->Tree(), _path).at("text").get<std::string>(); }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<LeaderboardServer> server;
    int port = 0;
    std::string cookie;
    std::string csrf;
    std::filesystem::path folder;
    std::unique_ptr<DriveClient> game;
};

TEST_P(ClassroomServerGameTest, ATrainingSessionOfTheAssignmentShowsOnTheTeachersHeatMapOnce)
{
    ASSERT_TRUE(server->Classes().AddTeacher("Ms Ivanova", "", "a long enough password").has_value());
    csrf = Teach("POST", "/v1/teach/session", {{"name", "Ms Ivanova"}, {"password", "a long enough password"}})["csrf"];
    const json made = Teach("POST", "/v1/teach/classes", {{"name", "4B"}});
    const std::string classes = "/v1/teach/classes/" + std::to_string(made["id"].get<std::int64_t>());
    Teach("POST", classes + "/pupils", {{"name", "Ada"}});
    Teach("PUT", classes + "/assignment",
          {{"set", "m3"}, {"due", "2027-01-15"}, {"goal", {{"kind", "answers"}, {"amount", 20}}}});

    folder = App::Testing::MakeTempDir("numora-class-server-game");
    game = std::make_unique<DriveClient>(std::vector<std::string>{
        "--data-dir", folder.string(), "--seed", "9", "--lang", "en", "--server", "http://127.0.0.1:" + std::to_string(port)});
    game->Advance(0.5);
    game->TapHandler("MainMenuUIC.OnLeaderboardsPressed");
    game->Frames(2);
    if (App::Testing::HasNode(game->Tree(), "NameEntryPopup")) {
        game->Back();
        game->Frames(2);
    }
    Press("ClassroomUIC.Show");
    const std::string code = made["joinCode"];
    game->Ok({{"cmd", "text"}, {"text", code.substr(0, 4) + "-" + code.substr(4)}});
    Press("ClassroomUIC.OnOkPressed");
    ASSERT_EQ(Text(SCREEN + "Name_0/Text"), "Ada");
    Press("ClassroomUIC.OnNamePressed_0");
    game->Ok({{"cmd", "text"}, {"text", "2468"}});
    Press("ClassroomUIC.OnOkPressed");
    ASSERT_EQ(Text(SCREEN + "promptText"), "You are in the class 4B as Ada.");
    Press("ClassroomUIC.OnOkPressed");
    game->Back();
    game->Frames(3);

    Press("AssignmentLineUIE.OnPressed");
    game->Advance(1.0);
    for (int i = 0; i < 20; ++i) {
        game->TapPath(App::Testing::RightAnswerButton(game->Tree(), TRAINING));
        game->Advance(0.5);
    }
    game->TapHandler("TrainingEndPopup.OnEndPressed");
    game->Advance(1.0);
    const json state = game->Ok({{"cmd", "classroom"}});
    EXPECT_EQ(state["delivered"], 1);
    EXPECT_EQ(state["queued"], 0);

    const json heat = Teach("GET", classes + "/heatmap");
    ASSERT_EQ(heat["pupils"].size(), 1U);
    EXPECT_EQ(heat["pupils"][0]["name"], "Ada");
    int answers = 0;
    int cells = 0;
    for (const json& cell : heat["pupils"][0]["cells"]) {
        if (!cell.is_null()) {
            answers += cell["answers"].get<int>();
            EXPECT_EQ(cell["answers"], cell["right"]);
            ++cells;
        }
    }
    EXPECT_EQ(answers, 20);
    EXPECT_GT(cells, 0);
    // The day's practice counts toward the assignment's goal on the server too.
    const json pupils = Teach("GET", classes)["pupils"];
    ASSERT_EQ(pupils.size(), 1U);
    EXPECT_GE(pupils[0]["goalDays"].get<int>(), 1) << pupils.dump();
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ClassroomServerGameTest, testing::Values(BackEnd::SQLITE, BackEnd::POSTGRESQL),
                         BackEndName);

} // namespace

} // namespace Numora::Server::Tests
