// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's session against a small scene. Sections:
//   [fixture]     DriveSessionTest: a runtime, a scene with buttons, a session
//   [requests]    bad requests, advance and frames, tree (with measured texts), screen, tap
//   [reports]     analytics, services and platform requests; quit from either side
//   [screens]     the platform chooser, find, hello, the documented request list
#include "app/drive/DriveSession.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/PlatformChooser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using nlohmann::json;
using Numora::App::DriveSession;

namespace {

// A canvas with two buttons side by side and a blocker that can cover the right one.
class DriveSessionTest : public ::testing::Test {
protected:
    DriveSessionTest()
        : dataDir(std::filesystem::temp_directory_path() /
                  ("numora-drive-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          runtime(Engine::Runtime::Options{}),
          services(Engine::Services::Attach(runtime, Engine::Services::Options{{}, dataDir, false})),
          platform(Engine::PlatformServices::Attach(runtime)),
          session(runtime)
    {
        runtime.Scenes().Register("Test", [this](Engine::Scene& _scene) { Build(_scene); });
        runtime.Scenes().Load("Test");
        Engine::EventSystem::EnsureFor(runtime);
        // As the front end does: e-mail and share requests show the chooser sheet.
        Groundwork::Services::PlatformChooser::Install(platform, runtime);
    }
    ~DriveSessionTest() override { std::filesystem::remove_all(dataDir); }

    void Build(Engine::Scene& _scene)
    {
        auto& root = _scene.CreateRoot("Canvas");
        root.AddComponent<Engine::RectTransform>();
        root.AddComponent<Engine::Canvas>();
        AddButton(root, "Left", {0.25f, 0.5f}, "Test.OnLeft");
        AddButton(root, "Right", {0.75f, 0.5f}, "Test.OnRight");
        AddButton(root, "Twin1", {0.25f, 0.1f}, "Test.OnTwin");
        AddButton(root, "Twin2", {0.75f, 0.1f}, "Test.OnTwin");
        auto& blocker = root.CreateChild("Blocker", false);
        blocker.AddComponent<Engine::RectTransform>().Place({0.75f, 0.5f}, {0, 0}, {500, 500});
        blocker.AddComponent<Engine::Image>();
        auto& label = root.CreateChild("Label");
        label.AddComponent<Engine::RectTransform>().Place({0.5f, 0.9f}, {0, 0}, {800, 100});
        auto& text = label.AddComponent<Engine::Text>();
        text.SetContent("4,8 × 2");
        text.SetFontSize(70.0f);
        text.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        labelText = &text;
    }

    void AddButton(Engine::SceneObject& _parent, const std::string& _name, Engine::Vector2 _anchor,
                   const std::string& _handler)
    {
        auto& object = _parent.CreateChild(_name);
        object.AddComponent<Engine::RectTransform>().Place(_anchor, {0, 0}, {300, 200});
        object.AddComponent<Engine::Image>();
        object.AddComponent<Engine::Button>().OnClick().Bind(_handler, [this, _name] { pressed.push_back(_name); });
    }

    json Ask(const std::string& _line)
    {
        auto lines = session.Handle(_line);
        EXPECT_GE(lines.size(), 1u);
        last = lines;
        return json::parse(lines.front());
    }

    const json* Node(const json& _tree, const std::string& _path)
    {
        for (const auto& node : _tree["nodes"]) {
            if (node["path"] == _path) {
                return &node;
            }
        }
        return nullptr;
    }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    Engine::Services& services;
    Engine::PlatformServices& platform;
    DriveSession session;
    std::vector<std::string> pressed;
    std::vector<std::string> last;
    Engine::Text* labelText = nullptr;
};

} // namespace

TEST_F(DriveSessionTest, BadRequestsGetOneErrorLineAndChangeNothing)
{
    struct Case {
        std::string line;
        const char* errorPart;
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string long_name(100000, 'x');
    const Case cases[] = {
        {"", "not a JSON request"},
        // Numbers beyond a double, wherever they are.
        {"{\"cmd\":\"frames\",\"n\":1e400}", "too large"},
        {"[-1e400]", "too large"},
        {"{\"cmd\":\"tree\",\"x\":{\"y\":[1E+99999]}}", "too large"},
        // Nesting far beyond any request, at the top and inside a member.
        {deep, "nest at most 64"},
        {"{\"cmd\":\"tree\",\"x\":" + deep + "}", "nest at most 64"},
        // Echoes stay short, however long the request.
        {"{\"cmd\":\"" + long_name + "\"}", "unknown command 'xxxx"},
        {"{\"cmd\":\"advance\",\"seconds\":\"" + long_name + "\"}", "\"seconds\" must be"},
        {"[\"" + long_name + "\"]", "JSON object"},
        {"{\"cmd\":", "not a JSON request"},
        {"[1,2]", "JSON object"},
        {"{\"nocmd\":1}", "\"cmd\""},
        {"{\"cmd\":7}", "\"cmd\""},
        {"{\"cmd\":\"fly\"}", "unknown command 'fly'"},
        {"{\"cmd\":\"advance\"}", "\"seconds\""},
        {"{\"cmd\":\"advance\",\"seconds\":\"1\"}", "\"seconds\" must be"},
        {"{\"cmd\":\"advance\",\"seconds\":-1}", "\"seconds\" must be"},
        {"{\"cmd\":\"advance\",\"seconds\":1e9}", "\"seconds\" must be"},
        {"{\"cmd\":\"frames\",\"n\":2.5}", "\"n\" must be"},
        {"{\"cmd\":\"frames\",\"n\":-3}", "\"n\" must be"},
        {"{\"cmd\":\"tap\"}", "either \"path\""},
        {"{\"cmd\":\"tap\",\"path\":\"Canvas/Nope\"}", "no object has the path 'Canvas/Nope'"},
        {"{\"cmd\":\"tap\",\"path\":\"Canvas/Blocker\"}", "not active"},
        {"{\"cmd\":\"tap\",\"path\":\"Canvas/Left\",\"handler\":\"Test.OnLeft\"}", "either"},
        {"{\"cmd\":\"tap\",\"handler\":\"Nobody.OnNothing\"}", "no active, interactable object"},
        {"{\"cmd\":\"tap\",\"handler\":\"Test.OnTwin\"}", "Canvas/Twin1, Canvas/Twin2"},
        {"{\"cmd\":\"key\",\"key\":\"f13\"}", "unknown key 'f13'"},
        {"{\"cmd\":\"services\",\"signIn\":\"maybe\"}", "\"succeed\" or \"fail\""},
        {"{\"cmd\":\"screenshot\"}", "\"file\""},
        {"{\"cmd\":\"screenshot\",\"file\":\"a\\u0000b.png\"}", "NUL"},
        {"{\"cmd\":\"screen\",\"width\":8193,\"height\":800}", "from 1 to 8192"},
        {"{\"cmd\":\"screen\",\"width\":16384,\"height\":16384}", "from 1 to 8192"},
        {"{\"cmd\":\"screen\",\"width\":8192,\"height\":2049}", "too large: at most 16777216 pixels"},
        {"{\"cmd\":\"screen\",\"width\":450}", "\"height\""},
        {"{\"cmd\":\"screen\",\"width\":0,\"height\":800}", "\"width\" must be"},
        {"{\"cmd\":\"screen\",\"width\":450,\"height\":8.5}", "\"height\" must be"},
        {"{\"cmd\":\"find\"}", "'find' needs"},
        {"{\"cmd\":\"find\",\"name\":3}", "\"name\" must be"},
        {"{\"cmd\":\"find\",\"text\":\"\"}", "\"text\" must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 80));
        const json answer = Ask(c.line);
        EXPECT_EQ(last.size(), 1u);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_NE(answer["error"].get<std::string>().find(c.errorPart), std::string::npos) << answer["error"];
        EXPECT_LT(last[0].size(), 400u) << "an error echoes a bounded part of the request";
    }
    EXPECT_EQ(runtime.FrameIndex(), 0u) << "no bad request may run a frame";
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(session.IsFinished());
}

TEST_F(DriveSessionTest, AdvanceAndFramesRunWholeManualFrames)
{
    EXPECT_EQ(Ask(R"({"cmd":"frames","n":3})")["frames"], 3);
    const json answer = Ask(R"({"cmd":"advance","seconds":0.5})");
    EXPECT_EQ(answer["frames"], 30);
    EXPECT_NEAR(answer["time"].get<double>(), 33.0 / 60.0, 1e-9);
    EXPECT_EQ(Ask(R"({"cmd":"advance","seconds":0})")["frames"], 0);
}

TEST_F(DriveSessionTest, TreeListsObjectsInHierarchyOrderWithWidgetFacts)
{
    const json tree = Ask(R"({"cmd":"tree"})");
    ASSERT_EQ(tree["ok"], true);
    std::vector<std::string> paths;
    for (const auto& node : tree["nodes"]) {
        paths.push_back(node["path"]);
    }
    const std::vector<std::string> expected{"EventSystem",  "Canvas",      "Canvas/Left",    "Canvas/Right",
                                            "Canvas/Twin1", "Canvas/Twin2", "Canvas/Blocker", "Canvas/Label"};
    EXPECT_EQ(paths, expected);

    const json* label = Node(tree, "Canvas/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"], "4,8 × 2");
    EXPECT_EQ((*label)["fontSize"], 70.0);
    EXPECT_EQ((*label)["color"], json({0.2, 0.4, 0.6, 1.0}));
    EXPECT_EQ((*label)["rect"], json({140.0, 1638.0, 800.0, 100.0}));
    EXPECT_EQ((*label)["components"], json({"RectTransform", "Text"}));

    const json* left = Node(tree, "Canvas/Left");
    EXPECT_EQ((*left)["handlers"], json({"Test.OnLeft"}));
    EXPECT_EQ((*left)["interactable"], true);
    EXPECT_EQ((*Node(tree, "Canvas/Blocker"))["active"], false);
}

// Each byte is as wide as half the font size; lines are 1.2 times the size apart.
class HalfWidthMetrics final : public Engine::FontMetrics {
public:
    float MeasureWidth(std::string_view _utf8, float _fontSize, bool) override
    {
        return static_cast<float>(_utf8.size()) * _fontSize * 0.5f;
    }
    float LineHeight(float _fontSize, bool) override { return _fontSize * 1.2f; }
};

TEST_F(DriveSessionTest, TreeGivesTextsAsDrawnWhenItCanMeasureThem)
{
    const json unmeasured = Ask(R"({"cmd":"tree"})");
    EXPECT_FALSE(Node(unmeasured, "Canvas/Label")->contains("lines"));

    HalfWidthMetrics metrics;
    session.SetTextMetrics([&metrics] { return &metrics; });
    Engine::Text& label = *labelText;
    struct Case {
        const char* content;
        bool mathMinus;
        const char* drawn;
        int lines;
        double fontSize;
    };
    // The label's box is 800 x 100; at 70 a byte is 35 wide.
    const Case cases[] = {
        {"12 - 3", false, "12 - 3", 1, 70.0},
        {"12 - 3", true, "12 \u2212 3", 1, 70.0},
        // Too wide even at 50: broken once; two lines are too tall for the 100-high box at
        // any size, so they stay at the smallest.
        {"(12345 + 56789) - (90123 + 34567)", true, "(12345 + 56789) \u2212\n(90123 + 34567)", 2, 50.0},
    };
    label.SetMinFontSize(50.0f);
    label.SetBreakingOutsideBrackets(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        label.SetContent(c.content);
        label.SetMathMinus(c.mathMinus);
        const json tree = Ask(R"({"cmd":"tree"})");
        const json* node = Node(tree, "Canvas/Label");
        EXPECT_EQ((*node)["text"], c.content);
        EXPECT_EQ((*node)["drawn"], c.drawn);
        EXPECT_EQ((*node)["lines"], c.lines);
        EXPECT_EQ((*node)["drawnFontSize"], c.fontSize);
    }
    // A longer single line shrinks instead: 26 bytes at 61 are 793 wide.
    label.SetContent("123456789 + 123456789 + 12");
    const json tree = Ask(R"({"cmd":"tree"})");
    const json* node = Node(tree, "Canvas/Label");
    EXPECT_EQ((*node)["lines"], 1);
    EXPECT_EQ((*node)["drawnFontSize"], 61.0);
}

TEST_F(DriveSessionTest, ScreenResizesTheScreenAndLaysOutAgain)
{
    const json answer = Ask(R"({"cmd":"screen","width":450,"height":800})");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["frames"], 1);
    EXPECT_EQ(runtime.GetApplication().ScreenSize(), (Engine::Vector2{450.0f, 800.0f}));
}

TEST_F(DriveSessionTest, TapGoesThroughInputRoutingAndReportsWhatTookThePress)
{
    json answer = Ask(R"({"cmd":"tap","handler":"Test.OnLeft"})");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["hit"], "Canvas/Left");
    answer = Ask(R"({"cmd":"tap","path":"Canvas/Right"})");
    EXPECT_EQ(answer["hit"], "Canvas/Right");
    EXPECT_EQ(pressed, (std::vector<std::string>{"Left", "Right"}));

    runtime.Scenes().ActiveScene().Find("Canvas/Blocker")->SetActive(true);
    answer = Ask(R"({"cmd":"tap","path":"Canvas/Right"})");
    EXPECT_EQ(answer["hit"], "Canvas/Blocker") << "the blocker drawn over the button takes the press";
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(DriveSessionTest, AnalyticsServicesAndPlatformRequestsAreReported)
{
    services.Analytics().Initialize("0a1b2c3d-0000-4000-8000-00000000abcd", "0123456789abcdefABCDEF0123456789");
    services.Analytics().SendEvent("MN_Show");
    services.Analytics().SendEvent("QZ_EV_Result", {{"Level", std::int32_t{3}}, {"Mode", std::string("Quiz")}, {"A", 1.5}});
    services.Analytics().SetUserProperties({{"Theme", std::string("DARK")}, {"Best", std::int64_t{120}}});
    platform.SetChooser({});
    platform.OpenUrl("https://example.org/privacy");
    platform.ComposeEmail("dev@example.org", "Numora Feedback", "", "Send mail...");

    EXPECT_EQ(Ask(R"({"cmd":"events"})")["events"],
              json::parse(R"([{"name":"MN_Show","params":{}},
                              {"name":"QZ_EV_Result","params":{"Level":3,"Mode":"Quiz","A":1.5}}])"));
    EXPECT_NE(last.front().find(R"("Level":3,"Mode":"Quiz","A":1.5)"), std::string::npos)
        << "parameters keep the order they were sent in: " << last.front();
    Ask(R"({"cmd":"userProperties"})");
    EXPECT_NE(last.front().find(R"("userProperties":{"Theme":"DARK","Best":120})"), std::string::npos) << last.front();

    const json opened = Ask(R"({"cmd":"opened"})")["opened"];
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]["kind"], "url");
    EXPECT_EQ(opened[0]["address"], "https://example.org/privacy");
    EXPECT_EQ(opened[1]["kind"], "email");
    EXPECT_EQ(opened[1]["recipient"], "dev@example.org");
    EXPECT_EQ(opened[1]["subject"], "Numora Feedback");
    EXPECT_EQ(opened[1]["title"], "Send mail...");

    services.Games().Activate();
    EXPECT_EQ(Ask(R"({"cmd":"services","signIn":"fail"})")["ok"], true);
    EXPECT_TRUE(services.Games().SignInFails());
    const json boards = Ask(R"({"cmd":"leaderboards"})");
    EXPECT_EQ(boards["leaderboards"], json::array());
    EXPECT_EQ(boards["signedIn"], false);
}

TEST_F(DriveSessionTest, QuitAnswersThenTheSessionIsOver)
{
    const json answer = Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(last.size(), 1u);
    EXPECT_TRUE(runtime.HasQuit());
    EXPECT_TRUE(session.IsFinished());
}

TEST_F(DriveSessionTest, AQuitFromTheGameIsAnsweredThenAnnounced)
{
    auto& root = *runtime.Scenes().ActiveScene().Find("Canvas/Left");
    auto listening = root.RequireComponent<Engine::Button>().OnClick().AddListener([] { Engine::Application::Instance().Quit(); });
    const json answer = Ask(R"({"cmd":"tap","path":"Canvas/Left"})");
    EXPECT_EQ(answer["ok"], true);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[1], R"({"event":"quit"})");
    EXPECT_TRUE(session.IsFinished());
}

TEST_F(DriveSessionTest, TheChooserIsPlayedLikeAnyOtherScreen)
{
    std::vector<std::string> desktop;
    runtime.GetApplication().SetUrlOpener([&desktop](const std::string& _url) { desktop.push_back(_url); });
    platform.ComposeEmail("dev@example.org", "Numora Feedback", "", "Send mail...");
    Ask(R"({"cmd":"advance","seconds":0.3})");

    const json tree = Ask(R"({"cmd":"tree"})");
    const json* title = Node(tree, "PlatformChooser/Sheet/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["text"], "Send mail...");
    EXPECT_EQ((*Node(tree, "PlatformChooser/Sheet/Option1"))["handlers"], json({"PlatformChooser.OnMailPressed"}));

    EXPECT_EQ(Ask(R"({"cmd":"tap","handler":"PlatformChooser.OnMailPressed"})")["hit"], "PlatformChooser/Sheet/Option1");
    EXPECT_EQ(desktop, (std::vector<std::string>{"mailto:dev@example.org?subject=Numora%20Feedback"}));
    Ask(R"({"cmd":"advance","seconds":0.5})");
    EXPECT_EQ(Node(Ask(R"({"cmd":"tree"})"), "PlatformChooser"), nullptr) << "the sheet goes once it has hidden";
    EXPECT_EQ(Ask(R"({"cmd":"tap","path":"Canvas/Left"})")["hit"], "Canvas/Left");

    // Over the game, a tap outside the sheet stops at its shade and only closes it.
    platform.ShareText("Numora", "Try it", "Share via...");
    Ask(R"({"cmd":"advance","seconds":0.3})");
    EXPECT_EQ(Ask(R"({"cmd":"tap","path":"Canvas/Left"})")["hit"], "PlatformChooser/Blocker");
    Ask(R"({"cmd":"advance","seconds":0.5})");
    EXPECT_EQ(Node(Ask(R"({"cmd":"tree"})"), "PlatformChooser"), nullptr);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Left"}));

    const json opened = Ask(R"({"cmd":"opened"})")["opened"];
    ASSERT_EQ(opened.size(), 2u) << "only the game's requests, not what the player chose in the chooser";
    EXPECT_EQ(opened[0]["mailto"], "mailto:dev@example.org?subject=Numora%20Feedback");
    EXPECT_EQ(opened[1]["kind"], "share");
}

TEST_F(DriveSessionTest, FindAnswersTheActiveMatchesAsTreeNodes)
{
    struct Case {
        const char* request;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {R"({"cmd":"find","name":"Left"})", {"Canvas/Left"}},
        {R"({"cmd":"find","handler":"Test.OnTwin"})", {"Canvas/Twin1", "Canvas/Twin2"}},
        {R"({"cmd":"find","text":"4,8 × 2"})", {"Canvas/Label"}},
        {R"({"cmd":"find","name":"Twin2","handler":"Test.OnTwin"})", {"Canvas/Twin2"}},
        {R"({"cmd":"find","name":"Left","handler":"Test.OnRight"})", {}},
        {R"({"cmd":"find","text":"4,8"})", {}},
        {R"({"cmd":"find","name":"Blocker"})", {}}, // inactive
    };
    const json tree = Ask(R"({"cmd":"tree"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const json answer = Ask(c.request);
        ASSERT_EQ(answer["ok"], true) << answer;
        std::vector<std::string> paths;
        for (const auto& node : answer["nodes"]) {
            paths.push_back(node["path"]);
            const json* inTree = Node(tree, node["path"]);
            ASSERT_NE(inTree, nullptr);
            EXPECT_EQ(node, *inTree) << "find answers the same node as tree";
        }
        EXPECT_EQ(paths, c.paths);
    }
    EXPECT_EQ(runtime.FrameIndex(), 0u) << "finding runs no frame";
}

TEST_F(DriveSessionTest, HelloAnswersTheProtocolAndTheGameVersion)
{
    const json answer = Ask(R"({"cmd":"hello"})");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["protocol"], DriveSession::PROTOCOL_VERSION);
    EXPECT_EQ(answer["game"], "numora");
    EXPECT_EQ(answer["version"], runtime.GetApplication().Version());
}

TEST_F(DriveSessionTest, EveryListedRequestIsKnownAndDocumented)
{
    std::ifstream file(std::string(NUMORA_TEST_SOURCE_DIR) + "/docs/drive.md");
    ASSERT_TRUE(file) << "docs/drive.md is missing";
    const std::string doc{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const auto& request : DriveSession::Requests()) {
        SCOPED_TRACE(request.name);
        if (std::string(request.name) != "quit") {
            const json answer = Ask(json{{"cmd", request.name}}.dump());
            if (answer["ok"] == false) {
                EXPECT_EQ(answer["error"].get<std::string>().find("unknown command"), std::string::npos) << answer;
            }
        }
        EXPECT_NE(doc.find(std::string("### `") + request.name + "`"), std::string::npos) << "not in docs/drive.md";
    }
}
