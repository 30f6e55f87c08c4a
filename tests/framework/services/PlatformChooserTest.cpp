// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/services/PlatformChooser.h"

#include "engine/core/Runtime.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using Engine::PlatformServices;
using Groundwork::Services::PlatformChooser;

class PlatformChooserTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    PlatformServices& platform = PlatformServices::Attach(runtime);
    std::vector<std::string> handedToDesktop;

    void SetUp() override
    {
        runtime.GetApplication().SetUrlOpener([this](const std::string& _url) { handedToDesktop.push_back(_url); });
        PlatformChooser::Install(platform, runtime);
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
            if (root->Name() == PlatformChooser::OBJECT_NAME && !root->IsDestroyPending()) {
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

TEST_F(PlatformChooserTest, TheEmailChooserOffersTheMailClientAndTheClipboard)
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

TEST_F(PlatformChooserTest, TheShareChooserCopiesTheTextAndCancelClosesIt)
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

TEST_F(PlatformChooserTest, TheBackKeyClosesTheChooserAndNeverReachesTheGame)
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
    EXPECT_TRUE(Chooser()->RequireComponent<PlatformChooser>().IsClosing());
    Frames(30);
    EXPECT_EQ(Chooser(), nullptr);
    runtime.GetInput().PressKey(Engine::Key::Escape);
    Frames(1); // frame 34: no chooser, the game has it
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{34}));
}

TEST_F(PlatformChooserTest, ANewRequestReplacesAChooserStillShowing)
{
    platform.ShareText("a", "first", "Share via...");
    platform.ComposeEmail("dev@example.org", "s", "", "Send mail...");
    Frames(1);
    int choosers = 0;
    for (Engine::SceneObject* root : runtime.Scenes().AllRoots()) {
        choosers += root->Name() == PlatformChooser::OBJECT_NAME ? 1 : 0;
    }
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(Chooser()->Find("Sheet/Title")->RequireComponent<Engine::Text>().Content(), "Send mail...");
}
