// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/services/PlatformChooser.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using Engine::PlatformRequest;
using Engine::PlatformServices;
using Kind = Engine::PlatformRequest::Kind;

TEST(PlatformServicesTest, PercentEncodingKeepsOnlyUnreservedCharacters)
{
    struct Case {
        const char* text;
        const char* keep;
        const char* encoded;
    };
    const Case cases[] = {
        {"Numora Feedback", "", "Numora%20Feedback"},
        {"a-b.c_d~e", "", "a-b.c_d~e"},
        {"x?y&z=1%", "", "x%3Fy%26z%3D1%25"},
        {"dev+game@example.org", "@", "dev%2Bgame@example.org"},
        {"dev@example.org", "", "dev%40example.org"},
        {"Отзыв ×", "", "%D0%9E%D1%82%D0%B7%D1%8B%D0%B2%20%C3%97"},
        {"line\nbreak", "", "line%0Abreak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlatformServices::PercentEncode(c.text, c.keep), c.encoded);
    }
}

TEST(PlatformServicesTest, MailtoCarriesRecipientSubjectAndBodyOnlyWhenGiven)
{
    EXPECT_EQ(PlatformServices::MailtoAddress("dev@example.org", "Numora Feedback", ""),
              "mailto:dev@example.org?subject=Numora%20Feedback");
    EXPECT_EQ(PlatformServices::MailtoAddress("dev@example.org", "", ""), "mailto:dev@example.org");
    EXPECT_EQ(PlatformServices::MailtoAddress("", "Hi & bye", "Try it: https://x.org/a?b=1"),
              "mailto:?subject=Hi%20%26%20bye&body=Try%20it%3A%20https%3A%2F%2Fx.org%2Fa%3Fb%3D1");
}

class PlatformServicesRuntimeTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    PlatformServices& platform = PlatformServices::Attach(runtime);
    std::vector<std::string> handedToDesktop;

    void SetUp() override
    {
        runtime.GetApplication().SetUrlOpener([this](const std::string& _url) { handedToDesktop.push_back(_url); });
    }
    void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i) {
            runtime.RunFrame(Engine::ManualClock::FRAME);
        }
    }
    Engine::SceneObject* Chooser()
    {
        for (Engine::SceneObject* root : runtime.Scenes().AllRoots()) {
            if (root->Name() == Engine::PlatformChooser::OBJECT_NAME && !root->IsDestroyPending()) {
                return root;
            }
        }
        return nullptr;
    }
    void Click(const std::string& _path)
    {
        Engine::SceneObject* object = Chooser()->Find(_path);
        ASSERT_NE(object, nullptr) << _path;
        // The handler as the scene bound it; routing itself is the event system's to test.
        object->RequireComponent<Engine::Button>().OnClick().Invoke();
    }
};

TEST_F(PlatformServicesRuntimeTest, EveryRequestIsRecordedInTheOrderMadeHoweverItCame)
{
    EXPECT_EQ(&PlatformServices::Current(), &platform);
    platform.SetChooserEnabled(false);
    platform.OpenUrl("https://example.org/privacy");
    runtime.GetApplication().OpenURL("https://example.org/terms"); // straight to the application
    platform.ComposeEmail("dev@example.org", "Numora Feedback", "", "Send mail...");
    platform.ShareText("Numora", "Train your head! https://store/numora", "Share via...");

    const std::vector<PlatformRequest> expected{
        {Kind::WebAddress, "https://example.org/privacy", "", "", ""},
        {Kind::WebAddress, "https://example.org/terms", "", "", ""},
        {Kind::Email, "dev@example.org", "Numora Feedback", "", "Send mail..."},
        {Kind::Share, "", "Numora", "Train your head! https://store/numora", "Share via..."},
    };
    EXPECT_EQ(platform.Requests(), expected);
    EXPECT_EQ(handedToDesktop, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
    EXPECT_THROW(platform.OpenUrl(""), std::invalid_argument);
    EXPECT_THROW(platform.ComposeEmail("", "s", "", "t"), std::invalid_argument);
}

TEST_F(PlatformServicesRuntimeTest, TheEmailChooserOffersTheMailClientAndTheClipboard)
{
    std::string clipboard;
    platform.SetClipboardWriter([&clipboard](const std::string& _text) { clipboard = _text; });
    platform.ComposeEmail("dev@example.org", "Numora Feedback", "", "Send mail...");
    ASSERT_NE(Chooser(), nullptr);
    EXPECT_EQ(Chooser()->Find("Sheet/Title")->RequireComponent<Engine::Text>().Content(), "Send mail...");
    EXPECT_EQ(Chooser()->Find("Sheet/Option1/Label")->RequireComponent<Engine::Text>().Content(), "Mail app");
    Frames(2);

    Click("Sheet/Option1");
    EXPECT_EQ(handedToDesktop, (std::vector<std::string>{"mailto:dev@example.org?subject=Numora%20Feedback"}));
    EXPECT_EQ(platform.Requests().size(), 1u) << "what the chooser opens is not a request of the game";
    Frames(30); // the hide animation plays, then the sheet goes
    EXPECT_EQ(Chooser(), nullptr);

    platform.ComposeEmail("dev@example.org", "Numora Feedback", "", "Send mail...");
    Frames(2);
    Click("Sheet/Option2");
    EXPECT_EQ(clipboard, "dev@example.org");
    EXPECT_EQ(platform.ClipboardText(), "dev@example.org");
}

TEST_F(PlatformServicesRuntimeTest, TheShareChooserCopiesTheTextAndCancelClosesIt)
{
    platform.ShareText("Numora", "Train! https://store/numora", "Share via...");
    Frames(2);
    EXPECT_EQ(Chooser()->Find("Sheet/Option1/Label")->RequireComponent<Engine::Text>().Content(), "Copy to clipboard");
    Click("Sheet/Option1");
    EXPECT_EQ(platform.ClipboardText(), "Train! https://store/numora");
    Frames(30);

    platform.ShareText("Numora", "again", "Share via...");
    Frames(2);
    Click("Sheet/Cancel");
    Frames(30);
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_EQ(platform.ClipboardText(), "Train! https://store/numora");
    EXPECT_TRUE(handedToDesktop.empty());
}

TEST_F(PlatformServicesRuntimeTest, TheBackKeyClosesTheChooserAndNeverReachesTheGame)
{
    struct BackWatcher : Engine::Component {
        std::vector<std::uint64_t>* seen = nullptr;
        void OnFrame() override
        {
            if (Engine::Input::KeyDown(Engine::Key::Escape)) {
                seen->push_back(Engine::Runtime::Current().FrameIndex());
            }
        }
    };
    std::vector<std::uint64_t> seen;
    runtime.Scenes().ActiveScene().CreateRoot("Game").AddComponent<BackWatcher>().seen = &seen;
    platform.ShareText("a", "b", "Share via...");
    Frames(2);
    runtime.GetInput().PressKey(Engine::Key::Escape);
    Frames(1); // frame 3: the chooser takes it
    EXPECT_TRUE(Chooser()->RequireComponent<Engine::PlatformChooser>().IsClosing());
    Frames(30);
    EXPECT_EQ(Chooser(), nullptr);
    runtime.GetInput().PressKey(Engine::Key::Escape);
    Frames(1); // frame 34: no chooser, the game has it
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{34}));
}

TEST_F(PlatformServicesRuntimeTest, ANewRequestReplacesAChooserStillShowing)
{
    platform.ShareText("a", "first", "Share via...");
    platform.ComposeEmail("dev@example.org", "s", "", "Send mail...");
    Frames(1);
    int choosers = 0;
    for (Engine::SceneObject* root : runtime.Scenes().AllRoots()) {
        choosers += root->Name() == Engine::PlatformChooser::OBJECT_NAME ? 1 : 0;
    }
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(Chooser()->Find("Sheet/Title")->RequireComponent<Engine::Text>().Content(), "Send mail...");
}

TEST_F(PlatformServicesRuntimeTest, DeviceFactsComeFromTheApplication)
{
    EXPECT_EQ(platform.SafeArea(), (Engine::Rect{0, 0, 1080, 1920})) << "the whole screen unless a cut-out is simulated";
    runtime.GetApplication().SetSafeArea({0, 60, 1080, 1800});
    EXPECT_EQ(platform.SafeArea(), (Engine::Rect{0, 60, 1080, 1800}));
    EXPECT_EQ(platform.ScreenSize(), (Engine::Vector2{1080, 1920}));
    EXPECT_EQ(platform.Language(), Engine::SystemLanguage::English);
}
