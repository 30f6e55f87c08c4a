// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingComponent.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::Runtime;
using Engine::SceneObject;
using EngineTest::RecordingComponent;
using Journal = std::vector<std::string>;

namespace {

constexpr double FRAME = 1.0 / 60.0;

class LifecycleTest : public ::testing::Test {
public:
    Journal journal; // outlives the runtime, whose teardown still records
    Runtime runtime{Runtime::Options{}};

    SceneObject& Root(const std::string& _name, bool _active = true)
    {
        return Runtime::Current().Scenes().ActiveScene().CreateRoot(_name, _active);
    }
    RecordingComponent& Record(SceneObject& _object, const std::string& _tag)
    {
        return _object.AddComponent<RecordingComponent>(journal, _tag);
    }
    Journal Take() { return std::exchange(journal, {}); }
};

struct SequenceCase {
    const char* name;
    std::function<void(LifecycleTest&, Runtime&)> act;
    Journal expected;
};

} // namespace

TEST_F(LifecycleTest, HookSequences)
{
    const std::vector<SequenceCase> cases = {
        {"added to an active object: created and enabled at once, started on the next frame",
         [](LifecycleTest& t, Runtime& rt) {
             t.Record(t.Root("a"), "a");
             rt.RunFrame(FRAME);
             rt.RunFrame(FRAME);
         },
         {"a.Create", "a.Enable", "a.Start", "a.Frame", "a.Frame"}},
        {"an object created inactive is not created until activated",
         [](LifecycleTest& t, Runtime& rt) {
             SceneObject& a = t.Root("a", false);
             t.Record(a, "a");
             rt.RunFrame(FRAME);
             t.journal.push_back("--");
             a.SetActive(true);
             rt.RunFrame(FRAME);
         },
         {"--", "a.Create", "a.Enable", "a.Start", "a.Frame"}},
        {"activation goes parent first, deactivation children first",
         [](LifecycleTest& t, Runtime&) {
             SceneObject& p = t.Root("p", false);
             t.Record(p, "p");
             SceneObject& c = p.CreateChild("c");
             t.Record(c, "c");
             t.Record(c.CreateChild("g"), "g");
             p.SetActive(true);
             p.SetActive(false);
         },
         {"p.Create", "p.Enable", "c.Create", "c.Enable", "g.Create", "g.Enable", "g.Disable", "c.Disable",
          "p.Disable"}},
        {"re-enabling enables again but never creates or starts twice",
         [](LifecycleTest& t, Runtime& rt) {
             SceneObject& a = t.Root("a");
             t.Record(a, "a");
             rt.RunFrame(FRAME);
             a.SetActive(false);
             a.SetActive(true);
             rt.RunFrame(FRAME);
         },
         {"a.Create", "a.Enable", "a.Start", "a.Frame", "a.Disable", "a.Enable", "a.Frame"}},
        {"an inactive child stays dormant when its parent activates",
         [](LifecycleTest& t, Runtime&) {
             SceneObject& p = t.Root("p", false);
             t.Record(p.CreateChild("c", false), "c");
             p.SetActive(true);
             p.SetActive(false);
         },
         {}},
        {"a disabled component is created but not enabled, and not ticked",
         [](LifecycleTest& t, Runtime& rt) {
             SceneObject& a = t.Root("a", false);
             t.Record(a, "a").SetEnabled(false);
             a.SetActive(true);
             rt.RunFrame(FRAME);
         },
         {"a.Create"}},
        {"destruction waits for the end of the frame",
         [](LifecycleTest& t, Runtime& rt) {
             SceneObject& a = t.Root("a");
             auto& rec = t.Record(a, "a");
             rt.RunFrame(FRAME);
             rec.onHook = [&](const std::string& _hook) {
                 if (_hook == "Frame") {
                     a.Destroy();
                     t.journal.push_back(rt.Scenes().ActiveScene().Find("a") ? "still there" : "gone");
                 }
             };
             rt.RunFrame(FRAME);
             t.journal.push_back(rt.Scenes().ActiveScene().Find("a") ? "still there" : "gone");
         },
         {"a.Create", "a.Enable", "a.Start", "a.Frame", "a.Frame", "still there", "a.Disable", "a.Destroy", "gone"}},
        {"pause, resume and quit reach components that are alive and active",
         [](LifecycleTest& t, Runtime& rt) {
             t.Record(t.Root("a"), "a");
             t.Record(t.Root("off", false), "off");
             rt.SetPaused(true);
             rt.SetPaused(true);
             rt.SetPaused(false);
             rt.GetApplication().Quit();
             rt.RunFrame(FRAME);
             rt.RunFrame(FRAME);
         },
         {"a.Create", "a.Enable", "a.Pause", "a.Resume", "a.Start", "a.Frame", "a.Quit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime fresh{Runtime::Options{}};
        journal.clear();
        c.act(*this, fresh);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(LifecycleTest, AComponentAddedDuringAHookIsStartedOnTheNextFrame)
{
    SceneObject& a = Root("a");
    auto& rec = Record(a, "a");
    rec.onHook = [&](const std::string& _hook) {
        if (_hook == "Start") {
            Record(a.CreateChild("late"), "late");
        }
    };
    runtime.RunFrame(FRAME);
    runtime.RunFrame(FRAME);
    EXPECT_EQ(Take(), (Journal{"a.Create", "a.Enable", "a.Start", "late.Create", "late.Enable", "a.Frame",
                               "late.Start", "a.Frame", "late.Frame"}));
}

TEST_F(LifecycleTest, SwitchingOffDuringEnableStopsThePropagation)
{
    SceneObject& p = Root("p", false);
    auto& rec = Record(p, "p");
    Record(p.CreateChild("c"), "c");
    rec.onHook = [&](const std::string& _hook) {
        if (_hook == "Enable") {
            p.SetActive(false);
        }
    };
    p.SetActive(true);
    EXPECT_FALSE(p.IsActiveInHierarchy());
    EXPECT_EQ(Take(), (Journal{"p.Create", "p.Enable", "p.Disable"}));
}

TEST_F(LifecycleTest, AnEscapingExceptionIsReportedAndTheFrameGoesOn)
{
    struct Thrower : Engine::Component {
        void OnFrame() override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> feed;
    runtime.GetLog().SetOutputEnabled(false);
    auto listening = runtime.GetLog().AddListener([&](const std::string& _m, const std::string& _s, Engine::LogKind _k) {
        feed.push_back(std::string(Engine::ToString(_k)) + ":" + _m + "@" + _s);
    });
    Root("t").AddComponent<Thrower>();
    Record(Root("after"), "after");
    runtime.RunFrame(FRAME);
    EXPECT_EQ(feed, (Journal{"exception:boom@Thrower.OnFrame"}));
    EXPECT_EQ(Take(), (Journal{"after.Create", "after.Enable", "after.Start", "after.Frame"}));
}

TEST_F(LifecycleTest, PostedCallbacksRunAtTheStartOfTheNextFrame)
{
    Record(Root("a"), "a");
    runtime.RunFrame(FRAME);
    runtime.Post([&] { journal.push_back("posted"); });
    EXPECT_EQ(Take(), (Journal{"a.Create", "a.Enable", "a.Start", "a.Frame"}));
    runtime.RunFrame(FRAME);
    EXPECT_EQ(Take(), (Journal{"posted", "a.Frame"}));
}

TEST_F(LifecycleTest, TeardownGoesChildrenFirstAndTheLastSiblingFirst)
{
    {
        Runtime inner{Runtime::Options{}};
        SceneObject& first = Root("first");
        Record(first, "first");
        Record(first.CreateChild("older"), "older");
        Record(first.CreateChild("younger"), "younger");
        Record(Root("second"), "second");
        inner.RunFrame(FRAME);
        Take();
    }
    Journal destroyed;
    for (const std::string& entry : Take()) {
        if (entry.ends_with(".Destroy")) {
            destroyed.push_back(entry);
        }
    }
    EXPECT_EQ(destroyed, (Journal{"second.Destroy", "younger.Destroy", "older.Destroy", "first.Destroy"}));
}
