// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "framework/components/FpsMeter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Engine::Runtime;
using Groundwork::Components::DevelopComponent;
using Groundwork::Components::FpsMeter;

namespace {

// A meter with its label in a running engine.
struct MeterRig {
    // Puts the label and the meter on one object and tells the meter which label to write to. No
    // frame is run here, so the first frame of a test is also the meter's first.
    MeterRig()
    {
        auto& object = runtime.Scenes().ActiveScene().CreateRoot("Fps");
        text = &object.AddComponent<Engine::Text>();
        meter = &object.AddComponent<FpsMeter>();
        meter->SetFpsText(text);
    }

    // The texts shown, one entry per change of the label.
    std::vector<std::string> Run(const std::vector<double>& _frames)
    {
        std::vector<std::string> shown;
        for (double frame : _frames) {
            // Comparing the text before and after each frame finds changes, not refreshes: a
            // refresh that writes the same text again goes unseen. The real-time test below
            // therefore counts in another way.
            const std::string before = text->Content();
            runtime.RunFrame(frame);
            if (text->Content() != before) {
                shown.push_back(text->Content());
            }
        }
        return shown;
    }

    Runtime runtime{Runtime::Options{}};
    Engine::Text* text = nullptr;
    FpsMeter* meter = nullptr;
};

// Inherits the rig, so each test gets an engine and a meter of its own and can use them directly.
class FpsMeterTest : public ::testing::Test, protected MeterRig {};

// The number shown is the mean of 1 / frame time over the period. For the mixed frames that is (10
// x 100 + 10 x 33.3) / 20 = 66.7, shown as "67". A short frame therefore weighs as much as a long
// one.
TEST(FpsMeterMeanTest, ShowsTheMeanOfThePerFrameRates)
{
    struct Case {
        std::string name;
        std::vector<double> period;
        std::string shown;
    };
    std::vector<Case> cases;
    std::vector<double> mixed;
    for (int i = 0; i < 10; ++i) {
        mixed.push_back(0.010);
        mixed.push_back(0.030);
    }
    // Frames divided by time would give 20 / 0.4 s = 50.
    cases.push_back({"10 ms and 30 ms frames", mixed, "67"});
    // After 23 frames 0.383 s have passed, still under the 0.39 s period; the 24th brings it to
    // 0.4 s and triggers the one refresh.
    cases.push_back({"steady 60", std::vector<double>(24, 1.0 / 60.0), "60"});
    // The rates are 10, four times 100, and 3.3, which add up to 413.3; divided by 6 that gives
    // 68.9, shown as "69". The last frame takes the time from 0.14 s to 0.44 s and ends the
    // period.
    cases.push_back({"one slow frame among fast ones", {0.1, 0.01, 0.01, 0.01, 0.01, 0.3}, "69"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeterRig fresh;
        // Slightly below the 0.4 s that the first two cases add up to, so rounding in the sum
        // cannot push the refresh to a later frame.
        fresh.meter->SetRefreshRate(0.39f);
        // The first frame shows at once and starts the first full period.
        EXPECT_EQ(fresh.Run({0.5}), (std::vector<std::string>{"2"}));
        EXPECT_EQ(fresh.Run(c.period), (std::vector<std::string>{c.shown}));
        // The refresh came on the last frame of the period and reset the count, so no frame
        // carries over into the next mean.
        EXPECT_EQ(fresh.meter->FrameCount(), 0);
    }
}

TEST_F(FpsMeterTest, RefreshesOnRealTimeEvenWhenTheGameIsStopped)
{
    // Stops game time altogether. A meter that counted scaled time would never finish a period
    // here.
    runtime.GetTime().SetTimeScale(0.0f);
    std::vector<double> frames(60, 0.01); // 0.6 s: the first frame, then one refresh at 0.34 s
    std::vector<std::string> shown;
    int refreshes = 0;
    for (double frame : frames) {
        // Blanking the label before each frame makes every refresh visible, even when the text is
        // the same "100" as before.
        text->SetContent("");
        runtime.RunFrame(frame);
        if (!text->Content().empty()) {
            ++refreshes;
            shown.push_back(text->Content() + "@" + std::to_string(runtime.GetTime().FrameCount()));
        }
    }
    // Each entry is the text and the frame that wrote it. From frame 1 to frame 35 there are 34
    // frames of 10 ms, the 0.34 s noted above; another such step would end at frame 69, beyond the
    // 60 that are run.
    EXPECT_EQ(shown, (std::vector<std::string>{"100@1", "100@35"}));
    EXPECT_EQ(refreshes, 2);
}

// The kind of build is passed in as an argument, so both answers can be tested whichever way the
// tests themselves were built.
TEST(DevelopComponentTest, AProductionBuildRefusesToStartOne)
{
    EXPECT_NO_THROW(DevelopComponent::CheckBuild(true));
    try {
        DevelopComponent::CheckBuild(false);
        // Reached only when the call above did not throw; without it a missing exception would go
        // unnoticed.
        ADD_FAILURE() << "a production build must refuse";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "DevelopComponent must be destroyed in production build!");
    }
}

TEST(DevelopComponentTest, StartingFollowsTheBuildAndDestroyRemovesTheObject)
{
    Runtime runtime{Runtime::Options{}};
    std::vector<std::string> errors;
    auto listening = runtime.GetLog().AddListener([&](const std::string& _message, const std::string&, Engine::LogKind _kind) {
        if (_kind == Engine::LogKind::Exception) {
            errors.push_back(_message);
        }
    });
    auto& object = runtime.Scenes().ActiveScene().CreateRoot("Debug");
    auto& component = object.AddComponent<DevelopComponent>();
    runtime.RunFrame(0.01);
    // The same test serves both kinds of build: a develop build starts the component quietly,
    // another one logs the refusal as an exception.
    if (DevelopComponent::IS_DEVELOP_BUILD) {
        EXPECT_TRUE(errors.empty());
    } else {
        EXPECT_EQ(errors, (std::vector<std::string>{"DevelopComponent must be destroyed in production build!"}));
    }
    component.DestroyObject();
    // No frame is running, so the object is gone as soon as DestroyObject returns.
    EXPECT_EQ(runtime.Scenes().ActiveScene().Find("Debug"), nullptr);
}

// A develop-only component that notes whether it started.
class NotedDevelop : public DevelopComponent {
public:
    explicit NotedDevelop(std::vector<std::string>& _notes) : notes(_notes) {}

protected:
    // The note is made before the base call, which throws in a production build, so a start that
    // is refused is noted too.
    void OnStart() override
    {
        notes.push_back("start");
        DevelopComponent::OnStart();
    }

private:
    // Refers to the test's own list, so the notes can still be read after the component has been
    // destroyed.
    std::vector<std::string>& notes;
};

// Removes another object from its own start hook.
class Remover : public Engine::Component {
public:
    // Has to be set before the first frame: OnStart calls it unchecked, and an empty std::function
    // throws.
    std::function<void()> remove;

protected:
    void OnStart() override { remove(); }
};

// Covers two ways of removal, through the component and through its object. Both must leave no
// object and no logged error. That no start hook ran at all is checked just for DestroyObject.
TEST(DevelopComponentTest, OneDestroyedFromAnotherComponentsStartDoesNotStartInThatFrame)
{
    struct Case {
        const char* name;
        bool isThroughDestroyObject;
    };
    for (const Case& c : {Case{"DestroyObject", true}, Case{"its object destroyed", false}}) {
        SCOPED_TRACE(c.name);
        Runtime runtime{Runtime::Options{}};
        std::vector<std::string> errors;
        runtime.GetLog().SetOutputEnabled(false);
        auto listening = runtime.GetLog().AddListener([&](const std::string& _message, const std::string&, Engine::LogKind _kind) {
            if (_kind == Engine::LogKind::Exception) {
                errors.push_back(_message);
            }
        });
        std::vector<std::string> notes;
        // The remover comes first in the frame's order of starts.
        auto& remover = runtime.Scenes().ActiveScene().CreateRoot("Remover").AddComponent<Remover>();
        auto& debug = runtime.Scenes().ActiveScene().CreateRoot("Debug");
        auto& develop = debug.AddComponent<NotedDevelop>(notes);
        // Assigned after both objects exist, because it refers to them, and before the frame that
        // starts the remover.
        remover.remove = [&] { c.isThroughDestroyObject ? develop.DestroyObject() : debug.Destroy(); };
        runtime.RunFrame(0.01);
        EXPECT_EQ(runtime.Scenes().ActiveScene().Find("Debug"), nullptr);
        if (c.isThroughDestroyObject) {
            EXPECT_TRUE(notes.empty()) << "nothing on a removed object starts";
        }
        EXPECT_TRUE(errors.empty()) << "a production build complains only about a component that stays";
    }
}

} // namespace
