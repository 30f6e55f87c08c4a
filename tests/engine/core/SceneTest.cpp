// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingComponent.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

using Engine::Runtime;
using Engine::SceneObject;
using EngineTest::RecordingComponent;
using Journal = std::vector<std::string>;

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct Marker : Engine::Component {
    explicit Marker(std::string _tag) : tag(std::move(_tag)) {}
    std::string tag;
};

std::vector<std::string> Tags(const std::vector<Marker*>& _found)
{
    std::vector<std::string> tags;
    for (auto* m : _found) {
        tags.push_back(m->tag);
    }
    return tags;
}

// An interface a component may carry besides being a component.
struct Tagged {
    virtual ~Tagged() = default;
};
struct TaggedMarker : Marker, Tagged {
    using Marker::Marker;
};

} // namespace

// Lookups are remembered per object; what is remembered must follow every added
// component, whichever type was asked for before.
TEST(SceneQueryTest, ComponentLookupsFollowAddedComponents)
{
    Runtime runtime{Runtime::Options{}};
    SceneObject& object = runtime.Scenes().ActiveScene().CreateRoot("object");
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object.GetComponent<Tagged>(), nullptr);

    Marker& first = object.AddComponent<Marker>("first");
    EXPECT_EQ(object.GetComponent<Marker>(), &first) << "a miss asked before is not kept";
    EXPECT_EQ(object.GetComponent<Tagged>(), nullptr);

    auto& second = object.AddComponent<TaggedMarker>("second");
    EXPECT_EQ(object.GetComponent<Marker>(), &first) << "the first of a type stays the answer";
    EXPECT_EQ(object.GetComponent<Tagged>(), static_cast<Tagged*>(&second)) << "found through the interface";
    Journal visited;
    object.ForEachComponent<Marker>([&](Marker& _marker) {
        visited.push_back(_marker.tag);
        EXPECT_NE(object.GetComponent<Tagged>(), nullptr) << "other lookups while visiting";
    });
    EXPECT_EQ(visited, (Journal{"first", "second"}));
    EXPECT_THROW(object.ForEachComponent<Marker>([&](Marker&) { object.AddComponent<Marker>("late"); }), std::logic_error);
    object.AddComponent<Marker>("after");
    visited.clear();
    object.ForEachComponent<Marker>([&](Marker& _marker) { visited.push_back(_marker.tag); });
    EXPECT_EQ(visited, (Journal{"first", "second", "after"})) << "a failed visit leaves the object usable";
}

TEST(SceneQueryTest, FindsComponentsDepthFirstWithAndWithoutInactive)
{
    Runtime runtime{Runtime::Options{}};
    SceneObject& root = runtime.Scenes().ActiveScene().CreateRoot("root");
    root.AddComponent<Marker>("root");
    SceneObject& a = root.CreateChild("a");
    a.AddComponent<Marker>("a");
    a.CreateChild("a1").AddComponent<Marker>("a1");
    SceneObject& b = root.CreateChild("b", false);
    b.AddComponent<Marker>("b");
    b.CreateChild("b1").AddComponent<Marker>("b1");
    root.CreateChild("c").AddComponent<Marker>("c");

    EXPECT_EQ(Tags(root.GetComponentsInChildren<Marker>(true)), (Journal{"root", "a", "a1", "b", "b1", "c"}));
    EXPECT_EQ(Tags(root.GetComponentsInChildren<Marker>(false)), (Journal{"root", "a", "a1", "c"}));
    EXPECT_EQ(root.Find("b/b1")->Path(), "root/b/b1");
    EXPECT_FALSE(root.Find("b/b1")->IsActiveInHierarchy());
    EXPECT_TRUE(root.Find("b/b1")->IsActiveSelf());
    EXPECT_EQ(root.Find("nope"), nullptr);
}

TEST(SceneLoadTest, TheWholeSceneIsBuiltBeforeAnyComponentIsCreated)
{
    Journal journal;
    Runtime runtime{Runtime::Options{}};
    runtime.Scenes().Register("One", [&](Engine::Scene& _scene) {
        _scene.CreateRoot("x").AddComponent<RecordingComponent>(journal, "x");
        journal.push_back("built x");
        _scene.CreateRoot("y").AddComponent<RecordingComponent>(journal, "y");
        journal.push_back("built y");
    });
    runtime.Scenes().Load("One");
    EXPECT_EQ(journal, (Journal{"built x", "built y", "x.Create", "x.Enable", "y.Create", "y.Enable"}));
    EXPECT_THROW(runtime.Scenes().Load("Missing"), std::invalid_argument);
}

TEST(SceneLoadTest, KeptObjectsSurviveALoadAndTheRestGoesWithHooks)
{
    Journal journal;
    Runtime runtime{Runtime::Options{}};
    runtime.Scenes().Register("Start", [&](Engine::Scene& _scene) {
        _scene.CreateRoot("director").AddComponent<RecordingComponent>(journal, "director");
        _scene.CreateRoot("splash").AddComponent<RecordingComponent>(journal, "splash");
    });
    runtime.Scenes().Register("Game", [&](Engine::Scene& _scene) {
        _scene.CreateRoot("game").AddComponent<RecordingComponent>(journal, "game");
    });
    runtime.Scenes().Load("Start");
    runtime.Scenes().ActiveScene().Find("director")->KeepAcrossLoads();
    journal.clear();

    // A load asked for during a frame happens at its end.
    auto& director = runtime.Scenes().KeptScene().Find("director")->RequireComponent<RecordingComponent>();
    director.onHook = [&](const std::string& _hook) {
        if (_hook == "Frame" && runtime.Scenes().ActiveScene().Name() == "Start") {
            runtime.Scenes().Load("Game");
        }
    };
    runtime.RunFrame(FRAME);
    EXPECT_EQ(journal, (Journal{"director.Start", "splash.Start", "director.Frame", "splash.Frame", "splash.Disable",
                                "splash.Destroy", "game.Create", "game.Enable"}));
    EXPECT_EQ(runtime.Scenes().ActiveScene().Name(), "Game");
    EXPECT_NE(runtime.Scenes().KeptScene().Find("director"), nullptr);
    EXPECT_EQ(runtime.Scenes().ActiveScene().Find("splash"), nullptr);
}

TEST(SceneLoadTest, ABackgroundLoadReportsProgressAndCompletesOnALaterFrame)
{
    Runtime runtime{Runtime::Options{}};
    runtime.Scenes().Register("Game", [](Engine::Scene& _scene) { _scene.CreateRoot("game"); });
    auto load = runtime.Scenes().LoadAsync("Game");
    std::vector<float> progress;
    bool completed = false;
    auto listening = load->AddCompletedListener([&](Engine::AsyncLoad& _op) { completed = _op.IsDone(); });
    EXPECT_FALSE(completed);
    for (int i = 0; i < 5 && !completed; ++i) {
        runtime.RunFrame(FRAME);
        progress.push_back(load->Progress());
    }
    ASSERT_TRUE(completed);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_GT(progress.size(), 1u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(runtime.Scenes().ActiveScene().Name(), "Game");
}

TEST(RandomTest, ASeedRepeatsItsDrawsAndEmptyRangesThrow)
{
    Engine::Random a(7), b(7), c(8);
    std::vector<int> da, db, dc;
    for (int i = 0; i < 50; ++i) {
        da.push_back(a.Range(-5, 100));
        db.push_back(b.Range(-5, 100));
        dc.push_back(c.Range(-5, 100));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
    for (int v : da) {
        EXPECT_GE(v, -5);
        EXPECT_LT(v, 100);
    }
    EXPECT_EQ(a.Range(3, 4), 3);
    EXPECT_THROW(a.Range(4, 4), std::invalid_argument);
    EXPECT_THROW(a.Range(5, 4), std::invalid_argument);
    // The widest range works, and a small one is filled evenly.
    const int wide = a.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) {
        ++counts[static_cast<std::size_t>(a.Range(0, 3))];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, 10000, 400);
    }
    EXPECT_THROW(a.Range(5, 4), std::invalid_argument);
}

TEST(InputTest, PerFrameStateClearsAfterTheFrame)
{
    Runtime runtime{Runtime::Options{}};
    Engine::Input& input = runtime.GetInput();
    input.PressKey(Engine::Key::Escape);
    input.SetMouseButton(true);
    input.SetTouch({1, Engine::TouchPhase::Began, {10, 20}});
    EXPECT_TRUE(Engine::Input::KeyDown(Engine::Key::Escape));
    EXPECT_TRUE(input.MouseButtonDown());
    runtime.RunFrame(FRAME);
    EXPECT_FALSE(input.GetKeyDown(Engine::Key::Escape));
    EXPECT_FALSE(input.MouseButtonDown());
    EXPECT_TRUE(input.MouseButtonHeld());
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, Engine::TouchPhase::Stationary);
    input.SetTouch({1, Engine::TouchPhase::Ended, {10, 20}});
    input.SetMouseButton(false);
    EXPECT_TRUE(input.MouseButtonUp());
    runtime.RunFrame(FRAME);
    EXPECT_TRUE(input.Touches().empty());
}
