// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/taskpanel/NextUIE.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Numora::UIElements::TaskPanel {
namespace {

// The Next element with its button, in a live scene, recording what it raises.
struct NextScene {
    NextScene()
    {
        runtime.Scenes().Register("next", [this](Engine::Scene& _scene) {
            Engine::SceneObject& root = _scene.CreateRoot("nextUIE");
            root.AddComponent<Engine::RectTransform>();
            button = &root.CreateChild("NextBtn");
            button->AddComponent<Engine::RectTransform>();
            button->AddComponent<Engine::CanvasGroup>();
            next = &root.AddComponent<NextUIE>();
            next->SetBtnAnimator(&root.AddComponent<Engine::Animator>(NextUIE::BuildController("NextBtn")));
            listening = next->GetNextEvent().AddListener([this] { raised.push_back("next"); });
        });
        runtime.Scenes().Load("next");
        Frames(2);
    }
    void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i) {
            runtime.RunFrame(1.0 / 60.0);
        }
    }

    Engine::Runtime runtime{Engine::Runtime::Options{}};
    NextUIE* next = nullptr;
    Engine::SceneObject* button = nullptr;
    std::vector<std::string> raised;
    Engine::Subscription listening;
};

TEST(NextUIE, APressWhileShownHidesItAndRaisesNextOnce)
{
    NextScene scene;
    EXPECT_FALSE(scene.button->IsActiveSelf());
    scene.next->OnBtnPressed(); // hidden: nothing
    EXPECT_TRUE(scene.raised.empty());

    scene.next->Show();
    scene.Frames(30);
    EXPECT_TRUE(scene.button->IsActiveSelf());
    scene.next->OnBtnPressed();
    scene.next->OnBtnPressed();
    EXPECT_EQ(scene.raised, std::vector<std::string>{"next"});
    EXPECT_FALSE(scene.next->IsShown());
    scene.Frames(30);
    EXPECT_FALSE(scene.button->IsActiveSelf());
}

TEST(NextUIE, ResetStateHidesAtOnce)
{
    NextScene scene;
    scene.next->Show();
    scene.Frames(30);
    ASSERT_TRUE(scene.button->IsActiveSelf());
    scene.next->ResetState();
    EXPECT_FALSE(scene.next->IsShown());
    EXPECT_FALSE(scene.button->IsActiveSelf());
    scene.next->OnBtnPressed();
    EXPECT_TRUE(scene.raised.empty());
}

} // namespace
} // namespace Numora::UIElements::TaskPanel
