// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Journal = std::vector<std::string>;

TEST(EventTest, ListenersRunInOrderAndMayLeaveDuringACall)
{
    Engine::Event<bool> event;
    Journal calls;
    Engine::Subscription second;
    event.Bind("MainMenuUIC.OnQuizPressed", [&](bool _v) { calls.push_back(std::string("first ") + (_v ? "1" : "0")); });
    second = event.AddListener([&](bool) {
        calls.push_back("second");
        second.Reset();
    });
    event.Bind("Other.OnThird", [&](bool) { calls.push_back("third"); });
    event.Invoke(true);
    event.Invoke(false);
    EXPECT_EQ(calls, (Journal{"first 1", "second", "third", "first 0", "third"}));
    EXPECT_EQ(event.HandlerNames(), (Journal{"MainMenuUIC.OnQuizPressed", "Other.OnThird"}));
}

TEST(EventTest, ASubscriptionEndsWithItsHandleAndSurvivesItsSource)
{
    Journal calls;
    auto event = std::make_unique<Engine::Event<>>();
    {
        Engine::Subscription scoped = event->AddListener([&] { calls.push_back("scoped"); });
        Engine::Subscription moved = event->Sink().AddListener("Test.OnMoved", [&] { calls.push_back("moved"); });
        Engine::Subscription kept = std::move(moved);
        event->Invoke();
        EXPECT_TRUE(kept.IsActive());
        EXPECT_FALSE(moved.IsActive());
        EXPECT_EQ(event->HandlerNames(), (Journal{"Test.OnMoved"}));
    }
    event->Invoke();
    EXPECT_EQ(calls, (Journal{"scoped", "moved"}));
    EXPECT_EQ(event->ListenerCount(), 0u);

    // The source goes first: the handle only forgets it.
    Engine::Subscription outliving = event->AddListener([&] { calls.push_back("late"); });
    event.reset();
    EXPECT_FALSE(outliving.IsActive());
    outliving.Reset();
}

TEST(EventTest, FrameHooksAndLogListenersEndWithTheirHandles)
{
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    runtime.GetLog().SetOutputEnabled(false);
    Journal calls;
    {
        auto hook = runtime.AddPreFrameHook([&] { calls.push_back("pre"); });
        auto post = runtime.AddPostFrameHook([&] { calls.push_back("post"); });
        auto log = runtime.GetLog().AddListener([&](const std::string& _m, const std::string&, Engine::LogKind) {
            calls.push_back("log " + _m);
        });
        runtime.RunFrame(1.0f / 60.0f);
        Engine::Log::Message("hello");
    }
    runtime.RunFrame(1.0f / 60.0f);
    Engine::Log::Message("unheard");
    EXPECT_EQ(calls, (Journal{"pre", "post", "log hello"}));
}
