// SPDX-License-Identifier: GPL-3.0-or-later
// The animator. Sections:
//   [states]      name hashes, default state, triggers, int conditions, exit time, any-state
//   [pose]        rebind, easing and fades, rest, behaviours, bad requests
//   [controller]  validation of broken graphs
//   [runtime]     state entries and first poses on later frames, widget properties, missing
//                 targets, the frames an animator asks for
#include "AnimTestKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ReducedMotion.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using AnimTest::EnterRecorder;
using AnimTest::Probe;
using Engine::AnimatedProperty;
using Engine::AnimationClip;
using Engine::Animator;
using Engine::AnimatorController;
using Engine::Ease;
using Engine::SceneObject;
using Journal = std::vector<std::string>;

namespace {

// Steps an animator by hand or through whole Runtime frames, then checks which states it enters
// and what its clips write. EnterRecorder behaviours add a line to a Journal at each state entry,
// while Probe holds the alpha that clips write, so entries and poses can be checked apart. The
// first step after a controller is set enters the default state at clip time 0 and does not
// advance the clip, so reaching a clip time takes one step more than the division suggests.
// Parameters are addressed by the hash of their name, so these constants must match the names the
// graphs declare.
const int TRIGGER_HIDE = Animator::StringToHash("Hide");
const int BOOL_IsShow = Animator::StringToHash("IsShow");
const int INT_STATE = Animator::StringToHash("State");

// An object outside any scene: every Update call is one frame.
struct Rig {
    // root has to stay the first member: members are initialised in declaration order, and the two
    // references below are bound to components that root creates.
    SceneObject root{"Root"};
    Probe& probe = root.AddComponent<Probe>();
    Animator& animator = root.AddComponent<Animator>();
    // Recorders keep a pointer to this journal, so a Rig must stay where it was built while its
    // animator runs.
    Journal journal;

    // Once a state has been entered, n steps move its clip by n * _dt, so Step(4) with the default
    // is 0.4 s.
    void Step(int _frames = 1, float _dt = 0.1f)
    {
        for (int i = 0; i < _frames; ++i) {
            animator.Update(_dt);
        }
    }
};

// Takes the controller by value, so the caller's graph stays without recorders and the returned
// one carries one for each state. A recorder gets the journal's address and its prefix, which
// gives lines such as "enter Shown". The journal must outlive every animator that runs the result.
AnimatorController WithRecorders(AnimatorController _controller, Journal& _journal)
{
    for (auto& state : _controller.MutableStates()) {
        state.AddBehaviour<EnterRecorder>(&_journal, std::string("enter"));
    }
    return _controller;
}

// Shown --Hide--> Hiding (0.2 s) --exit 1.0--> Hidden
AnimatorController PopupController()
{
    AnimatorController controller;
    controller.AddTrigger("Hide");
    // Shown is the default state because it is added first, so no SetDefaultState call is needed.
    controller.AddState("Shown", AnimationClip("Show").Tween("", AnimatedProperty::Alpha, 0.0f, 1.0f, 0.2f));
    controller.AddState("Hiding", AnimationClip("Hide").Tween("", AnimatedProperty::Alpha, 1.0f, 0.0f, 0.2f));
    // Without a clip nothing moves alpha here, so it keeps the 0 that Hiding ended on. No
    // transition leaves Hidden, and a test that wants the popup again has to call Rebind.
    controller.AddState("Hidden");
    // This is the only way out of Shown, so the state holds after its clip has ended for as long
    // as Hide is not set.
    controller.AddTransition("Shown", "Hiding").If("Hide");
    controller.AddTransition("Hiding", "Hidden").ExitTime(1.0f);
    return controller;
}

} // namespace

TEST(AnimatorTest, NameHashIsStableAndDistinguishesNames)
{
    // The second name is put together at run time, so equality shows that the hash depends on the
    // characters and not on where the text is stored.
    EXPECT_EQ(Animator::StringToHash("Hide"), Animator::StringToHash(std::string("Hi") + "de"));
    EXPECT_NE(Animator::StringToHash("Hide"), Animator::StringToHash("Show"));
    EXPECT_NE(Animator::StringToHash("State"), Animator::StringToHash("state"));
    // The static_assert compiles only while the hash can be computed at compile time. The cast is
    // needed because 2166136261 is above the largest 32-bit int, 2147483647.
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
}

TEST(AnimatorTest, DefaultStateIsEnteredOnTheFirstStepThenTriggerWalksThePopupToHidden)
{
    Rig rig;
    rig.animator.SetController(WithRecorders(PopupController(), rig.journal));
    EXPECT_TRUE(rig.journal.empty()) << "setting a controller must not enter a state by itself";

    rig.Step();
    EXPECT_EQ(rig.journal, (Journal{"enter Shown"}));
    // Five more steps go well past the 0.2 s clip, and Shown is neither left nor entered a second
    // time.
    rig.Step(5);
    EXPECT_EQ(rig.journal, (Journal{"enter Shown"}));

    rig.animator.SetTrigger(TRIGGER_HIDE);
    EXPECT_TRUE(rig.animator.IsTriggerSet(TRIGGER_HIDE));
    // This step only takes the transition and leaves Hiding at clip time 0, so its full 0.2 s is
    // still to come.
    rig.Step();
    EXPECT_EQ(rig.journal, (Journal{"enter Shown", "enter Hiding"}));
    EXPECT_FALSE(rig.animator.IsTriggerSet(TRIGGER_HIDE)) << "the transition consumes its trigger";
    // 0.2 s of hiding at 0.1 s a step: normalized time reaches 1 on the second step.
    rig.Step();
    EXPECT_EQ(rig.journal.size(), 2u);
    rig.Step();
    EXPECT_EQ(rig.journal, (Journal{"enter Shown", "enter Hiding", "enter Hidden"}));
    EXPECT_EQ(rig.animator.GetCurrentAnimatorStateInfo(0).name, "Hidden");
    EXPECT_FLOAT_EQ(rig.probe.Alpha(), 0.0f);
}

TEST(AnimatorTest, ATriggerWaitsUntilATransitionConsumesItAndFiresOnlyOnce)
{
    AnimatorController controller;
    controller.AddTrigger("Hide").AddBool("IsShow");
    controller.AddState("A");
    controller.AddState("B");
    controller.AddState("C");
    controller.AddTransition("A", "B").If("IsShow");
    // B and C both test Hide. If the move from B to C left the trigger set, C would go straight on
    // to A and the journal would show it.
    controller.AddTransition("B", "C").If("Hide");
    controller.AddTransition("C", "A").If("Hide");

    Rig rig;
    rig.animator.SetController(WithRecorders(controller, rig.journal));
    rig.Step();
    rig.animator.SetTrigger(TRIGGER_HIDE); // nothing in A tests it: it stays set
    rig.Step(3);
    EXPECT_EQ(rig.journal, (Journal{"enter A"}));
    rig.animator.SetBool(BOOL_IsShow, true);
    // The bool opens A to B and the trigger stored earlier opens B to C. The remaining steps give
    // C time to move on by mistake.
    rig.Step(4);
    EXPECT_EQ(rig.journal, (Journal{"enter A", "enter B", "enter C"})) << "one trigger, one transition";

    rig.animator.SetTrigger(TRIGGER_HIDE);
    rig.animator.ResetTrigger(TRIGGER_HIDE);
    rig.Step(3);
    EXPECT_EQ(rig.journal.back(), "enter C") << "a reset trigger fires nothing";
}

TEST(AnimatorTest, IntConditionsCompareWithTheThreshold)
{
    struct Case {
        const char* name;
        // Adds the conditions under test to the transition it is given. Conditions chained on one
        // transition must all hold.
        std::function<void(Engine::AnimatorTransition&)> condition;
        int value;
        bool fires;
    };
    // Each condition is false for 0, so a State of 0 cannot open the transition before the case
    // sets its value. Greater and Less are strict: 1 is not greater than 1, and 0 is not less than
    // 0. In the last case 4 passes Greater 0 but fails Less 3, so the transition stays shut.
    const Case cases[] = {
        {"equals hit", [](auto& _t) { _t.Equals("State", 2); }, 2, true},
        {"equals miss", [](auto& _t) { _t.Equals("State", 2); }, 3, false},
        {"not equal", [](auto& _t) { _t.NotEqual("State", 0); }, 5, true},
        {"not equal miss", [](auto& _t) { _t.NotEqual("State", 0); }, 0, false},
        {"greater", [](auto& _t) { _t.Greater("State", 1); }, 2, true},
        {"greater edge", [](auto& _t) { _t.Greater("State", 1); }, 1, false},
        {"less", [](auto& _t) { _t.Less("State", 0); }, -1, true},
        {"less edge", [](auto& _t) { _t.Less("State", 0); }, 0, false},
        {"both must hold", [](auto& _t) { _t.Greater("State", 0).Less("State", 3); }, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorController controller;
        controller.AddInt("State");
        controller.AddState("From");
        controller.AddState("To");
        c.condition(controller.AddTransition("From", "To"));
        Rig rig;
        rig.animator.SetController(controller);
        // Enters From first. The value is set after this step, so the next one is the first that
        // can act on it.
        rig.Step();
        rig.animator.SetInteger(INT_STATE, c.value);
        EXPECT_EQ(rig.animator.GetInteger(INT_STATE), c.value) << "getters see a change at once";
        rig.Step();
        EXPECT_EQ(rig.animator.GetCurrentAnimatorStateInfo(0).name, c.fires ? "To" : "From");
    }
}

TEST(AnimatorTest, ExitTimeWaitsForTheClipAndCombinesWithConditions)
{
    AnimatorController controller;
    controller.AddBool("IsShow");
    controller.AddState("Intro", AnimationClip("Intro").Tween("", AnimatedProperty::Alpha, 0.0f, 1.0f, 0.5f));
    controller.AddState("Idle");
    controller.AddState("Out");
    // Both parts must hold. At 0.3 s the clip is at 0.3 / 0.5 = 0.6, past the exit time, yet
    // IsShow being true still blocks this way out.
    controller.AddTransition("Intro", "Out").ExitTime(0.5f).IfNot("IsShow");
    controller.AddTransition("Intro", "Idle").ExitTime(1.0f);

    Rig rig;
    rig.animator.SetController(WithRecorders(controller, rig.journal));
    // Parameters can be set as soon as the controller is there, before any state has been entered.
    rig.animator.SetBool(BOOL_IsShow, true); // keeps the first transition shut
    rig.Step();                              // enters Intro
    rig.Step(4);                             // 0.4 s of 0.5 s
    EXPECT_EQ(rig.journal, (Journal{"enter Intro"}));
    EXPECT_NEAR(rig.animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 1e-5f);
    // The fifth step brings the clip to 0.5 s, normalized 1.0, and Idle is entered within that
    // same step.
    rig.Step();
    EXPECT_EQ(rig.journal, (Journal{"enter Intro", "enter Idle"}));
}

TEST(AnimatorTest, AnyStateTransitionsWinAndDoNotReenterTheirOwnState)
{
    AnimatorController controller;
    controller.AddInt("State");
    controller.AddState("Menu");
    controller.AddState("Game");
    controller.AddState("Elsewhere");
    // With State at 1 both this transition and the any-state one to Game hold. The journal lists
    // Game and not Elsewhere, so any-state transitions take precedence even over one that was
    // added before them.
    controller.AddTransition("Menu", "Elsewhere").Equals("State", 1);
    controller.AddAnyStateTransition("Game").Equals("State", 1);
    controller.AddAnyStateTransition("Menu").Equals("State", 0);

    Rig rig;
    rig.animator.SetController(WithRecorders(controller, rig.journal));
    rig.Step(3);
    rig.animator.SetInteger(INT_STATE, 1);
    // State stays 1 during all three steps, so the condition for Game goes on holding inside Game.
    // A state that re-entered itself would be listed again on the later steps.
    rig.Step(3);
    rig.animator.SetInteger(INT_STATE, 0);
    rig.Step(3);
    EXPECT_EQ(rig.journal, (Journal{"enter Menu", "enter Game", "enter Menu"}));
}

TEST(AnimatorTest, RebindReturnsToTheDefaultStateAndParameters)
{
    AnimatorController controller;
    // The int starts at 7 so that a rebind to the declared default can be told from one that
    // merely clears the value to 0.
    controller.AddBool("IsShow", false).AddInt("State", 7);
    controller.AddState("Hidden");
    controller.AddState("Shown");
    controller.AddTransition("Hidden", "Shown").If("IsShow");

    Rig rig;
    rig.animator.SetController(WithRecorders(controller, rig.journal));
    rig.Step();
    rig.animator.SetBool(BOOL_IsShow, true);
    rig.animator.SetInteger(INT_STATE, 1);
    rig.Step();
    // The state and the parameters are back at once, but "enter Hidden" is written only by the
    // next step. IsShow has to return to false as well, or the steps below would lead on to Shown.
    rig.animator.Rebind();
    EXPECT_FALSE(rig.animator.GetBool(BOOL_IsShow));
    EXPECT_EQ(rig.animator.GetInteger(INT_STATE), 7);
    EXPECT_EQ(rig.animator.GetCurrentAnimatorStateInfo(0).name, "Hidden");
    rig.Step(3);
    EXPECT_EQ(rig.journal, (Journal{"enter Hidden", "enter Shown", "enter Hidden"}));
}

TEST(AnimatorTest, ClipsEaseAndTransitionsFadeFromThePoseTheyFound)
{
    AnimatorController controller;
    controller.AddTrigger("Hide");
    controller.AddState("Show", AnimationClip("Show").Tween("", AnimatedProperty::Alpha, 0.0f, 1.0f, 0.4f, Ease::EaseOut));
    // Set holds one constant value, so whatever alpha does on the way to 0.2 comes from the fade
    // and not from this clip.
    controller.AddState("Dim", AnimationClip("Dim").Set("", AnimatedProperty::Alpha, Engine::AnimationValue::Of(0.2f)));
    controller.AddTransition("Show", "Dim").If("Hide").Duration(0.2f);

    Rig rig;
    rig.animator.SetController(controller);
    rig.Step();
    EXPECT_FLOAT_EQ(rig.probe.Alpha(), 0.0f);
    rig.Step(2); // 0.2 s of 0.4 s
    // Half the clip's time is not half the alpha, since the curve is eased. ApplyEase needs no
    // qualifier because its Ease argument lies in Engine.
    EXPECT_NEAR(rig.probe.Alpha(), ApplyEase(Ease::EaseOut, 0.5f), 1e-5f);
    rig.animator.SetTrigger(TRIGGER_HIDE);
    rig.Step(); // the show clip reaches 0.3 s, then the transition begins from there
    EXPECT_TRUE(rig.animator.IsInTransition(0));
    // 0.3 / 0.4 = 0.75. The fade starts from the alpha at that moment, not from the show clip's
    // end value of 1.
    const float from = ApplyEase(Ease::EaseOut, 0.75f);
    EXPECT_NEAR(rig.probe.Alpha(), from, 1e-5f);
    rig.Step(); // halfway through 0.2 s
    // The fade itself is linear: after 0.1 s of 0.2 s alpha is half of the way from the pose it
    // found to 0.2.
    EXPECT_NEAR(rig.probe.Alpha(), from + (0.2f - from) * 0.5f, 1e-5f);
    rig.Step();
    EXPECT_FALSE(rig.animator.IsInTransition(0));
    EXPECT_NEAR(rig.probe.Alpha(), 0.2f, 1e-5f);
}

TEST(AnimatorTest, AnAnimatorAtRestWritesNothing)
{
    Rig rig;
    rig.animator.SetController(PopupController());
    rig.Step(4); // 0.3 s: the 0.2 s show has finished
    // Alpha would read 1 whether or not it was written again, so the test compares the number of
    // recorded writes.
    const auto writes = rig.probe.writes.size();
    rig.Step(10);
    EXPECT_EQ(rig.probe.writes.size(), writes);
}

TEST(AnimatorTest, EachAnimatorHasItsOwnBehavioursFoundByType)
{
    // Both animators' recorders point here, so the journal is declared before the objects that
    // hold them.
    Journal journal;
    AnimatorController controller;
    // Behaviours on a controller act as patterns: an animator added with this controller gets
    // recorders of its own, in the order of the states.
    controller.AddState("A").AddBehaviour<EnterRecorder>(&journal, std::string("first"));
    controller.AddState("B").AddBehaviour<EnterRecorder>(&journal, std::string("second"));
    SceneObject one("One");
    SceneObject two("Two");
    auto& a = one.AddComponent<Animator>(controller);
    auto& b = two.AddComponent<Animator>(controller);
    // The behaviours can be found before the first Update, which lets callers set them up before
    // any state is entered.
    ASSERT_EQ(a.GetBehaviours<EnterRecorder>().size(), 2u);
    EXPECT_NE(a.GetBehaviour<EnterRecorder>(), b.GetBehaviour<EnterRecorder>());
    // A recorder holds -1 until its first entry. Entering A then gives it layer 0, the layer these
    // tests ask about.
    EXPECT_EQ(a.GetBehaviours<EnterRecorder>()[1]->lastLayer, -1);
    a.Update(0.1f);
    EXPECT_EQ(journal, (Journal{"first A"}));
    EXPECT_EQ(a.GetBehaviour<EnterRecorder>()->lastLayer, 0);
}

TEST(AnimatorTest, BadRequestsNameWhatWasExpected)
{
    Rig rig;
    rig.animator.SetController(PopupController());
    // The hash is known but names a trigger, so the bool setter refuses it instead of converting.
    EXPECT_THROW(rig.animator.SetBool(TRIGGER_HIDE, true), std::logic_error);
    EXPECT_THROW(rig.animator.SetInteger(Animator::StringToHash("Nope"), 1), std::logic_error);
    // With no controller there are no parameters to look in, so even a hash that is valid
    // elsewhere is refused.
    Animator bare;
    EXPECT_THROW(bare.SetTrigger(TRIGGER_HIDE), std::logic_error);
}

TEST(AnimatorControllerTest, ValidationRejectsBrokenGraphs)
{
    struct Case {
        const char* name;
        std::function<void(AnimatorController&)> build;
    };
    // Transitions from A back to A keep most graphs down to a single state, so only the rule named
    // by the case is broken. An exit time alone is enough for an ordinary transition, as in
    // PopupController, but not for one from any state.
    const Case cases[] = {
        {"no states", [](AnimatorController&) {}},
        {"unknown destination", [](AnimatorController& _c) { _c.AddState("A"); _c.AddTransition("A", "B").ExitTime(1); }},
        {"unknown source", [](AnimatorController& _c) { _c.AddState("A"); _c.AddTransition("Z", "A").ExitTime(1); }},
        {"unknown parameter", [](AnimatorController& _c) { _c.AddState("A"); _c.AddTransition("A", "A").If("Hide"); }},
        {"int tested as bool",
         [](AnimatorController& _c) { _c.AddInt("State"); _c.AddState("A"); _c.AddTransition("A", "A").If("State"); }},
        {"bool tested as int",
         [](AnimatorController& _c) { _c.AddBool("IsShow"); _c.AddState("A"); _c.AddTransition("A", "A").Equals("IsShow", 1); }},
        {"fires on nothing", [](AnimatorController& _c) { _c.AddState("A"); _c.AddTransition("A", "A"); }},
        {"any state on exit time only", [](AnimatorController& _c) { _c.AddState("A"); _c.AddAnyStateTransition("A").ExitTime(1); }},
        {"unknown default", [](AnimatorController& _c) { _c.AddState("A"); _c.SetDefaultState("B"); }},
        {"same state twice", [](AnimatorController& _c) { _c.AddState("A"); _c.AddState("A"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorController controller;
        // This call stands outside EXPECT_THROW, so building must accept each graph, even the
        // repeated state, and leave the refusal to Validate. An exception from an Add call would
        // fail the test.
        c.build(controller);
        EXPECT_THROW(controller.Validate(), std::logic_error);
    }
}

// In the running engine: a change made during frame N enters its state on frame N + 1,
// never N, whichever side of the animator's own step the change was made on.
TEST(AnimatorRuntimeTest, StateEntriesComeOnALaterFrameThanTheChange)
{
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    Journal journal;
    SceneObject& root = runtime.Scenes().ActiveScene().CreateRoot("Popup");
    root.AddComponent<Probe>();
    AnimatorController controller = PopupController();
    for (auto& state : controller.MutableStates()) {
        state.AddBehaviour<EnterRecorder>(&journal, std::string("enter"));
    }
    auto& animator = root.AddComponent<Animator>(controller);
    // The suffix goes on the animator's own recorders, which exist only once it has been added. It
    // is a function and not a fixed text, so each entry reads the frame index at the moment it
    // happens.
    for (auto* recorder : animator.GetBehaviours<EnterRecorder>()) {
        recorder->suffix = [&runtime] { return " @" + std::to_string(runtime.FrameIndex()); };
    }
    // The animator's own step comes in the late-frame pass: set the trigger before it
    // (a pre-frame hook, like a tap) on frame 3.
    auto hook = runtime.AddPreFrameHook([&] {
        if (runtime.FrameIndex() == 3) {
            animator.SetTrigger(TRIGGER_HIDE);
        }
    });
    // These are frames 1 to 4. The trigger is set early in frame 3, before the animator's step of
    // that frame, and Hiding is still entered only on frame 4.
    for (int i = 0; i < 4; ++i) {
        runtime.RunFrame(Engine::ManualClock::FRAME);
    }
    EXPECT_EQ(journal, (Journal{"enter Shown @1", "enter Hiding @4"}));
}

TEST(AnimatorRuntimeTest, EnablingAppliesTheFirstPoseAtOnceAndEntersLater)
{
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    Journal journal;
    // The false creates the object inactive, so the animator can be added without posing anything
    // yet.
    SceneObject& root = runtime.Scenes().ActiveScene().CreateRoot("Popup", false);
    Probe& probe = root.AddComponent<Probe>();
    AnimatorController controller = PopupController();
    auto& animator = root.AddComponent<Animator>(WithRecorders(controller, journal));
    runtime.RunFrame(Engine::ManualClock::FRAME);
    // Probe starts at alpha 1, so a first pose written too early would show up as 0.
    EXPECT_FLOAT_EQ(probe.Alpha(), 1.0f) << "an inactive animator moves nothing";

    // Activation writes the pose without waiting for a frame, but the state entry is left to the
    // next frame, so no behaviour runs inside SetActive.
    root.SetActive(true);
    EXPECT_FLOAT_EQ(probe.Alpha(), 0.0f) << "the show clip's first pose, before any frame draws";
    EXPECT_TRUE(journal.empty());
    runtime.RunFrame(Engine::ManualClock::FRAME);
    EXPECT_EQ(journal, (Journal{"enter Shown"}));
    // These frames outlast the 0.2 s fade, and with no trigger set the popup stays in Shown.
    for (int i = 0; i < 30; ++i) {
        runtime.RunFrame(Engine::ManualClock::FRAME);
    }
    EXPECT_FLOAT_EQ(probe.Alpha(), 1.0f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Shown");
}

// Reduced motion: the popup is whole on its first pose and gone on the first frame of
// hiding, while the hidden state still comes after the clip's time, as before.
TEST(AnimatorRuntimeTest, ReducedMotionCutsToEachClipsEndAndKeepsItsTiming)
{
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    // The choice is made before the root is activated, because activation already writes a pose
    // that depends on it.
    runtime.Services().Attach<Engine::MotionSettings>().choice = Engine::ReducedMotion::ON;
    Journal journal;
    SceneObject& root = runtime.Scenes().ActiveScene().CreateRoot("Popup", false);
    Probe& probe = root.AddComponent<Probe>();
    auto& animator = root.AddComponent<Animator>(WithRecorders(PopupController(), journal));
    root.SetActive(true);
    EXPECT_FLOAT_EQ(probe.Alpha(), 1.0f) << "the show clip's last pose, before any frame draws";
    runtime.RunFrame(Engine::ManualClock::FRAME);
    runtime.RunFrame(Engine::ManualClock::FRAME);
    EXPECT_FLOAT_EQ(probe.Alpha(), 1.0f);

    // Set between two frames, so the next one can enter Hiding. Alpha then goes straight to 0
    // while the clip's time is still running.
    animator.SetTrigger(TRIGGER_HIDE);
    runtime.RunFrame(Engine::ManualClock::FRAME);
    runtime.RunFrame(Engine::ManualClock::FRAME);
    EXPECT_FLOAT_EQ(probe.Alpha(), 0.0f) << "hidden at once";
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Hiding");
    // Leaving Hiding depends on clip time and not on the pose, so enough frames must pass to cover
    // 0.2 s before Hidden is entered.
    for (int i = 0; i < 12; ++i) {
        runtime.RunFrame(Engine::ManualClock::FRAME);
    }
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Hidden");
    EXPECT_EQ(journal, (Journal{"enter Shown", "enter Hiding", "enter Hidden"}));

    // Back to full motion: the next showing fades again.
    runtime.Services().Get<Engine::MotionSettings>().choice = Engine::ReducedMotion::OFF;
    // Alpha is 0 from the hiding already. What the check below rules out is a cut to the show
    // clip's last pose, which would be 1.
    animator.Rebind();
    EXPECT_FLOAT_EQ(probe.Alpha(), 0.0f);
}

// Clips reach the widgets through the properties the scene laid out.
TEST(AnimatorWidgetTest, AlphaScaleOffsetAndColourLandOnTheWidgets)
{
    SceneObject root("Popup");
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    SceneObject& panel = root.CreateChild("Panel");
    auto& rect = panel.AddComponent<Engine::RectTransform>();
    // The margins are not zero, so the checks can tell an offset added to the layout from one that
    // replaces it.
    rect.SetAnchors({0, 0}, {1, 1}, {10, 20}, {-10, -20});
    auto& image = panel.AddComponent<Engine::Image>();
    // Starts grey so that a colour multiplied into the old one would differ from the plain red and
    // blue expected below.
    image.SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    SceneObject& badge = root.CreateChild("Badge");

    AnimationClip clip("Show");
    // An empty path means the animator's own object, and "Panel" and "Badge" name its children.
    // Linear easing makes half the time give half the value.
    clip.Tween("", AnimatedProperty::Alpha, 0.0f, 1.0f, 0.2f, Ease::Linear)
        .Tween("Panel", AnimatedProperty::Scale, Engine::Vector2{0.5f, 0.5f}, Engine::Vector2{1, 1}, 0.2f, Ease::Linear)
        .Tween("Panel", AnimatedProperty::Offset, Engine::Vector2{0, -100}, Engine::Vector2{0, 0}, 0.2f, Ease::Linear)
        .Tween("Panel", AnimatedProperty::Color, Engine::AnimationValue::Rgba(1, 0, 0, 1),
               Engine::AnimationValue::Rgba(0, 0, 1, 1), 0.2f, Ease::Linear)
        .Curve("Badge", AnimatedProperty::Active)
        .AddKey(0.0f, Engine::AnimationValue::Of(false))
        .AddKey(0.1f, Engine::AnimationValue::Of(true), Ease::Step);
    AnimatorController controller;
    controller.AddState("Show", clip);
    auto& animator = root.AddComponent<Animator>(controller);

    animator.Update(0.1f); // enters; pose at 0
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(rect.Scale(), (Engine::Vector2{0.5f, 0.5f}));
    // The clip's (0, -100) is added to both corners: 20 - 100 = -80 here and -20 - 100 = -120
    // below. The panel moves without changing size.
    EXPECT_EQ(rect.OffsetMin(), (Engine::Vector2{10, -80}));
    EXPECT_EQ(rect.OffsetMax(), (Engine::Vector2{-10, -120}));
    EXPECT_EQ(image.GetColor(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(badge.IsActiveSelf());

    animator.Update(0.1f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    // At 0.1 s of 0.2 s the offset is (0, -50), and 20 - 50 = -30. The same time reaches Badge's
    // second key, which turns it on.
    EXPECT_EQ(rect.OffsetMin(), (Engine::Vector2{10, -30}));
    EXPECT_TRUE(badge.IsActiveSelf());
    animator.Update(0.1f);
    EXPECT_EQ(rect.OffsetMin(), (Engine::Vector2{10, 20})) << "the offset comes back to where it was laid out";
    EXPECT_EQ(image.GetColor(), (Engine::Color{0, 0, 1, 1}));
}

TEST(AnimatorWidgetTest, AClipNamingSomethingMissingIsASceneError)
{
    struct Case {
        const char* name;
        const char* path;
        AnimatedProperty property;
    };
    const Case cases[] = {
        {"no such object", "Nope", AnimatedProperty::Alpha},
        {"no rectangle to scale", "Bare", AnimatedProperty::Scale},
        {"no graphic to colour", "Bare", AnimatedProperty::Color},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject root("Root");
        // Bare is a child with no components, so its path resolves but there is nothing on it to
        // scale or colour.
        root.CreateChild("Bare");
        AnimatorController controller;
        controller.AddState("S", AnimationClip("S").Set(c.path, c.property, Engine::AnimationValue::Of(1.0f)));
        auto& animator = root.AddComponent<Animator>(controller);
        // Adding the animator above must succeed, and the error is raised by the first Update.
        EXPECT_THROW(animator.Update(0.1f), std::logic_error);
    }
}

// The window sleeps until an animator's next change: record what the runtime is told to
// wait for after each frame of a carousel-like graph (fade in, hold, fade out, rest).
TEST(AnimatorRuntimeTest, AFrameIsAskedForExactlyWhileAPoseMovesAndAtTheNextChange)
{
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    SceneObject& root = runtime.Scenes().ActiveScene().CreateRoot("Card");
    root.AddComponent<Probe>();
    AnimatorController controller;
    controller.AddTrigger("Hide");
    AnimationClip show("Show");
    show.Tween("", AnimatedProperty::Alpha, 0.0f, 1.0f, 0.25f);
    // Exit time is measured against this length, so 1.0 is reached at 1.25 s and not when the fade
    // ends at 0.25 s.
    show.SetLength(1.25f); // a one-second hold after the fade
    controller.AddState("Show", std::move(show));
    controller.AddState("Hide", AnimationClip("Hide").Tween("", AnimatedProperty::Alpha, 1.0f, 0.0f, 0.25f));
    controller.AddState("Rest");
    controller.AddTransition("Show", "Hide").ExitTime(1.0f);
    controller.AddTransition("Hide", "Rest").ExitTime(1.0f);
    controller.AddTransition("Rest", "Show").If("Hide");
    auto& animator = root.AddComponent<Animator>(controller);
    // 0.125 is a power of two, so the times add up exactly and whole frames land on the 0.25 s
    // fades.
    const double frame = 0.125;
    struct Step {
        double at;                  // time after the frame
        // Seconds until the next frame is needed: 0 asks for one at once, and no value means that
        // nothing is awaited.
        std::optional<double> due;  // what it asks for
    };
    std::vector<Step> steps;
    for (int i = 0; i < 22; ++i) {
        runtime.RunFrame(frame);
        steps.push_back({frame * (i + 1), runtime.NextFrameDue()});
    }
    // A time that was never recorded gives -1, which matches none of the values expected below.
    // Both returns must have one type, hence the explicit optional.
    auto dueAt = [&steps](double _at) {
        for (const Step& s : steps) {
            if (std::abs(s.at - _at) < 1e-9) {
                return s.due;
            }
        }
        return std::optional<double>(-1.0);
    };
    EXPECT_EQ(dueAt(0.125), 0.0) << "entering the default state";
    EXPECT_EQ(dueAt(0.25), 0.0) << "fading in";
    // The fade's last key has been written: the pose rests until the hold ends.
    ASSERT_TRUE(dueAt(0.5).has_value());
    // Show is entered at 0.125 with clip time 0, so at 0.5 it stands at 0.375 s, and 1.25 - 0.375
    // = 0.875 s remain.
    EXPECT_NEAR(*dueAt(0.5), 0.875, 1e-4);
    ASSERT_TRUE(dueAt(1.0).has_value());
    // Four frames later the clip is at 0.875 s, and the wait has shrunk by the same 0.5 s.
    EXPECT_NEAR(*dueAt(1.0), 0.375, 1e-4);
    EXPECT_EQ(dueAt(1.625), 0.0) << "fading out";
    // At rest, waiting for a trigger that nobody sets: nothing is due.
    EXPECT_EQ(dueAt(2.75), std::nullopt);
    // Setting a parameter asks for the frame that will see it.
    animator.SetTrigger(TRIGGER_HIDE);
    // No frame has run since the trigger was set, so the setter alone turns "nothing due" into 0.
    EXPECT_EQ(runtime.NextFrameDue(), 0.0);
}
