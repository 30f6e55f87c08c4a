// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/progress/CardPages.h"

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Numora::UIElements::Progress {
namespace {

// Pages 1000 units tall with their buttons and counter, in a live scene.
struct PagesScene {
    PagesScene()
    {
        runtime.Scenes().Register("pages", [this](Engine::Scene& _scene) {
            Engine::SceneObject& root = _scene.CreateRoot("screen");
            root.AddComponent<Engine::RectTransform>();
            Engine::SceneObject& object = root.CreateChild("Pages");
            object.AddComponent<Engine::RectTransform>();
            pages = &object.AddComponent<CardPages>();
            pages->SetSize(1000.0f, 1000.0f);
            previous = &root.CreateChild("PreviousPageBtn");
            next = &root.CreateChild("NextPageBtn");
            counter = &root.CreateChild("pageText").AddComponent<Engine::Text>();
            pages->SetControls(*previous, *next, *counter);
        });
        runtime.Scenes().Load("pages");
        runtime.RunFrame(1.0 / 60.0);
    }

    Engine::Runtime runtime{Engine::Runtime::Options{}};
    CardPages* pages = nullptr;
    Engine::SceneObject* previous = nullptr;
    Engine::SceneObject* next = nullptr;
    Engine::Text* counter = nullptr;
};

TEST(CardPages, ACardGoesOnThePageItFitsAndTheButtonsTurnThemRound)
{
    PagesScene scene;
    CardPages& pages = *scene.pages;
    // 600 and 376 fill the first page with the gap between; the next card needs a page.
    Engine::SceneObject& first = pages.AddCard("First", 600.0f);
    Engine::SceneObject& second = pages.AddCard("Second", 1000.0f - 600.0f - CardPages::GAP);
    Engine::SceneObject& third = pages.AddCard("Third", 1.0f);
    Engine::SceneObject& whole = pages.AddCard("Whole", 1000.0f);
    EXPECT_THROW(pages.AddCard("TooTall", 1001.0f), std::logic_error);
    EXPECT_EQ(pages.PageCount(), 3u);
    EXPECT_EQ(pages.PageOf(first), 0u);
    EXPECT_EQ(pages.PageOf(second), 0u);
    EXPECT_EQ(pages.PageOf(third), 1u);
    EXPECT_EQ(pages.PageOf(whole), 2u);
    EXPECT_THROW(pages.PageOf(*scene.next), std::logic_error);
    // The second card starts under the first and the gap.
    EXPECT_FLOAT_EQ(second.GetComponent<Engine::RectTransform>()->OffsetMax().y, -(600.0f + CardPages::GAP));

    struct Step {
        const char* what;
        int turn; // -1 previous, +1 next, 0 first page
        std::size_t page;
        const char* counter;
    };
    const Step steps[] = {
        {"opened", 0, 0, "1 / 3"},           {"next", 1, 1, "2 / 3"},
        {"next", 1, 2, "3 / 3"},             {"next after the last: the first", 1, 0, "1 / 3"},
        {"previous before the first: the last", -1, 2, "3 / 3"}, {"previous", -1, 1, "2 / 3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.turn == 0) {
            pages.ShowPage(0);
        } else if (step.turn > 0) {
            pages.ShowNext();
        } else {
            pages.ShowPrevious();
        }
        EXPECT_EQ(pages.CurrentPage(), step.page);
        EXPECT_TRUE(first.IsActiveInHierarchy() == (step.page == 0));
        EXPECT_TRUE(third.IsActiveInHierarchy() == (step.page == 1));
        EXPECT_TRUE(whole.IsActiveInHierarchy() == (step.page == 2));
        EXPECT_EQ(scene.counter->Content(), step.counter);
        // Both buttons stay, so that the focus stays on the one pressed.
        EXPECT_TRUE(scene.previous->IsActiveSelf());
        EXPECT_TRUE(scene.next->IsActiveSelf());
    }
    pages.ShowPage(9);
    EXPECT_EQ(pages.CurrentPage(), 2u) << "a page past the last shows the last";
}

TEST(CardPages, OnePageNeedsNoTurning)
{
    PagesScene scene;
    scene.pages->AddCard("Only", 500.0f);
    scene.pages->ShowPage(0);
    EXPECT_FALSE(scene.previous->IsActiveSelf());
    EXPECT_FALSE(scene.next->IsActiveSelf());
    EXPECT_FALSE(scene.counter->Object().IsActiveSelf());
}

} // namespace
} // namespace Numora::UIElements::Progress
