/*
 * Drives Animator components through small hand-built controllers and checks the current state,
 * the time spent in it and the events fired. A test assigns a controller to the fixture's
 * animator, binds receivers where it expects calls, then alternates parameter changes with
 * engine.Frames. Transitions are taken while a frame runs, so a trigger shows its effect after the
 * next Frames call. The frame counts assume a default step of 0.02 s. The receivers append to
 * lists, so order and repeats are checked as well as the fact of a call.
 */
#include "platform/animation.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = AnimatorCondition::Kind;
using Calls = std::vector<std::string>;

// The number is the threshold of the float kinds, so a trigger passes 0.
AnimatorCondition Trigger(const char* name) { return {Kind::Trigger, name, true, 0}; }

// Doors that close and then open either way the second trigger says; the
// events mark the moment they are shut and the moment they are fully open.
std::shared_ptr<const AnimatorController> Doors() {
    auto doors = std::make_shared<AnimatorController>();
    doors->name = "Doors";
    // A state is its name, its length in seconds and whether it loops.
    doors->states = {{"Opened", 1.0f, true},
                     {"Closing", 0.5f, false},
                     {"Opening", 0.5f, false},
                     {"OpeningFull", 0.8f, false}};
    doors->defaultState = "Opened";
    // The last flag makes a transition wait for the end of its state; without it the conditions
    // alone decide. "Opening" and "OpeningFull" leave without conditions, so they pass to "Opened"
    // as soon as they have run out.
    doors->transitions = {
        {"", "Closing", {Trigger("Close")}, false},
        {"Closing", "Opening", {Trigger("Open")}, true},
        {"Closing", "OpeningFull", {Trigger("OpenFull")}, true},
        {"Opening", "Opened", {}, true},
        {"OpeningFull", "Opened", {}, true},
    };
    // Both times equal the length of their state, so the event fires at the very end, before the
    // transition out changes the current state.
    doors->events = {{"Closing", 0.5f, "DoorsClosed"}, {"OpeningFull", 0.8f, "DoorsOpened"}};
    return doors;
}

// Receives the doors' events and notes the state the animator was in.
class DoorsView : public Component {
public:
    Calls calls;
    // Bind sets this. An event that reached the view earlier would dereference null.
    Animator* animator = nullptr;
    void DoorsClosed() { calls.push_back("closed in " + animator->currentState()); }
    void DoorsOpened() { calls.push_back("opened in " + animator->currentState()); }
};

struct AnimatorTest : ::testing::Test {
    // The engine is declared first because members initialise in order, and the ones below create
    // objects that need it to exist.
    TestEngine engine;
    GameObject& object = GameObject::Create("menu");
    Animator& animator = object.AddComponent<Animator>();
    DoorsView& view = object.AddComponent<DoorsView>();

    // Kept apart from the setup so that a test can use its own receivers or leave an event
    // unbound. One call lasts the whole test: the bindings still work after Reset.
    void Bind() {
        view.animator = &animator;
        animator.BindEvent("DoorsClosed", &view, &DoorsView::DoorsClosed);
        animator.BindEvent("DoorsOpened", &view, &DoorsView::DoorsOpened);
    }
};

TEST_F(AnimatorTest, CloseThenOpenFullInOneCallClosesOnceThenOpensFully) {
    animator.controller = Doors();
    Bind();
    engine.Frames(1);
    EXPECT_EQ(animator.currentState(), "Opened");

    animator.SetTrigger("Close");
    animator.SetTrigger("OpenFull");
    // Taking the transition uses up "Close". "OpenFull" has no transition out of "Opened", so it
    // stays set until "Closing" can use it.
    engine.Frames(1);
    EXPECT_EQ(animator.currentState(), "Closing");
    EXPECT_FALSE(animator.IsTriggerSet("Close"));
    EXPECT_TRUE(animator.IsTriggerSet("OpenFull"));  // waits for the end of the closing

    engine.Frames(22);  // 0.46 s of the 0.5 s closing
    EXPECT_TRUE(view.calls.empty());
    // 26 frames since the triggers make 0.52 s. The closing ends at 0.5, its event fires while the
    // state is still "Closing", and the same frame goes on 0.02 s into "OpeningFull".
    engine.Frames(3);
    EXPECT_EQ(view.calls, Calls{"closed in Closing"});
    EXPECT_EQ(animator.currentState(), "OpeningFull");
    EXPECT_FALSE(animator.IsTriggerSet("OpenFull"));

    // From 0.02 s, 40 frames reach 0.82 s, just past the 0.8 s end of the opening.
    engine.Frames(40);
    EXPECT_EQ(view.calls, (Calls{"closed in Closing", "opened in OpeningFull"}));
    EXPECT_EQ(animator.currentState(), "Opened");
    // Another full second, a whole round of the looping "Opened", must add no call.
    engine.Frames(50);
    EXPECT_EQ(view.calls.size(), 2u);
}

TEST_F(AnimatorTest, LeftoverTimeCarriesIntoTheNextState) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Chain";
    controller->states = {{"A", 0.3f, false}, {"B", 0.3f, false}, {"C", 1.0f, false}};
    controller->defaultState = "A";
    controller->transitions = {{"A", "B", {}, true}, {"B", "C", {}, true}};
    // An event at 0 fires on entering its state. One at the full length still fires when the same
    // frame leaves the state.
    controller->events = {{"A", 0.0f, "Enter"}, {"B", 0.3f, "End"}, {"C", 0.0f, "Enter"}};
    animator.controller = controller;
    Calls calls;
    struct Recorder : Component {
        Calls* calls = nullptr;
        void Enter() { calls->push_back("enter"); }
        void End() { calls->push_back("end"); }
    };
    auto& recorder = object.AddComponent<Recorder>();
    recorder.calls = &calls;
    animator.BindEvent("Enter", &recorder, &Recorder::Enter);
    animator.BindEvent("End", &recorder, &Recorder::End);

    engine.Frames(1, 0.25);  // the cap on a frame is 1/3 s
    EXPECT_EQ(animator.currentState(), "A");
    EXPECT_EQ(calls, Calls{"enter"});
    engine.Frames(1, 0.25);  // A ends at 0.3: 0.2 into B
    EXPECT_EQ(animator.currentState(), "B");
    EXPECT_NEAR(animator.stateTime(), 0.2f, 1e-4f);
    engine.Frames(1, 0.25);  // B ends at 0.6, 0.15 into C
    EXPECT_EQ(animator.currentState(), "C");
    EXPECT_NEAR(animator.stateTime(), 0.15f, 1e-4f);
    // The end of B comes before the entry into C although both fall within the last frame.
    EXPECT_EQ(calls, (Calls{"enter", "end", "enter"}));
}

TEST_F(AnimatorTest, ParametersGateTransitionsAndEndTransitionsWaitForTheEnd) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Ship";
    controller->states = {
        {"Idle", 1.0f, true}, {"Sail", 1.0f, true}, {"Sink", 0.5f, false}, {"Gone", 1.0f, false}};
    controller->defaultState = "Idle";
    // The two speed thresholds leave a gap: between 0.1 and 0.5 neither condition holds and the
    // ship stays in whichever state it is in.
    controller->transitions = {
        {"Idle", "Sail", {{Kind::FloatGreater, "Speed", true, 0.5f}}, false},
        {"Sail", "Idle", {{Kind::FloatLess, "Speed", true, 0.1f}}, false},
        {"", "Sink", {Trigger("Sunk")}, false},
        {"Sink", "Gone", {{Kind::BoolIs, "Dead", true, 0}}, true},
    };
    animator.controller = controller;
    animator.speed = 2.0f;
    engine.Frames(1);
    animator.SetFloat("Speed", 0.4f);
    engine.Frames(1);
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.SetFloat("Speed", 0.6f);
    engine.Frames(1);
    EXPECT_EQ(animator.currentState(), "Sail");
    animator.SetFloat("Speed", 0.0f);
    engine.Frames(1);
    EXPECT_EQ(animator.currentState(), "Idle");

    animator.SetTrigger("Sunk");
    engine.Frames(1);
    EXPECT_EQ(animator.currentState(), "Sink");
    // The end transition's condition holds, but the state has not ended yet.
    animator.SetBool("Dead", true);
    engine.Frames(10);  // at speed 2, 0.44 s of the 0.5 s state in all
    EXPECT_EQ(animator.currentState(), "Sink");
    EXPECT_NEAR(animator.stateTime(), 0.44f, 1e-4f);
    // Ended with the condition false: it rests at its end...
    animator.SetBool("Dead", false);
    // 16 frames at speed 2 make 0.64 s, well past the 0.5 s end.
    engine.Frames(5);
    EXPECT_EQ(animator.currentState(), "Sink");
    // ...and leaves as soon as the condition holds.
    animator.SetBool("Dead", true);
    engine.Frames(1);
    EXPECT_EQ(animator.currentState(), "Gone");
}

TEST_F(AnimatorTest, LoopingStatesFireEveryRoundAndUnboundEventsWarn) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Flag";
    controller->states = {{"Wave", 0.1f, true}};
    controller->defaultState = "Wave";
    controller->events = {{"Wave", 0.05f, "Flap"}};
    animator.controller = controller;
    LogCapture log;
    engine.Frames(1, 0.27);  // 2.7 rounds: the event time is passed three times
    // One warning for each pass, at 0.05, 0.15 and 0.25 s; warnings are not merged. The state time
    // checked below runs on over the rounds instead of wrapping at 0.1.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Flap\""));
    EXPECT_NEAR(animator.stateTime(), 0.27f, 1e-5f);
}

TEST_F(AnimatorTest, ABrokenControllerIsReportedOnce) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Broken";
    controller->states = {{"A", 1.0f, false}};
    controller->defaultState = "Missing";
    animator.controller = controller;
    LogCapture log;
    // The default state is not in the list, so no state is ever entered, and the later frames must
    // not repeat the error.
    engine.Frames(5);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(animator.currentState().empty());
}

// A healed whale's animator goes back to how it started.
TEST_F(AnimatorTest, ResetForgetsEveryParameterAndStartsOverInTheDefaultState) {
    // Doors() hands out a const controller, so the test extends a copy. The added event reuses a
    // name that Bind already connects, which makes entering "Opened" visible in the view's calls.
    auto controller = std::make_shared<AnimatorController>(*Doors());
    controller->events.push_back({"Opened", 0.0f, "DoorsOpened"});  // on entering
    animator.controller = controller;
    Bind();
    engine.Frames(1);
    animator.SetTrigger("Close");
    engine.Frames(1);
    ASSERT_EQ(animator.currentState(), "Closing");
    animator.SetTrigger("OpenFull");
    animator.SetBool("hurt", true);
    animator.SetFloat("TurnSpeed", 0.8f, 0.5f, 0.02f);
    const float firstStep = animator.GetFloat("TurnSpeed");
    // Drops the call made by the first entry, so that the one after the reset stands alone.
    view.calls.clear();

    animator.Reset();
    EXPECT_TRUE(animator.currentState().empty());
    EXPECT_FALSE(animator.IsTriggerSet("OpenFull"));
    EXPECT_FALSE(animator.GetBool("hurt"));
    EXPECT_EQ(animator.GetFloat("TurnSpeed"), 0.0f);
    engine.Frames(1);
    EXPECT_EQ(animator.currentState(), "Opened");
    EXPECT_EQ(view.calls, (Calls{"opened in Opened"})) << "entered afresh, entry events included";
    engine.Frames(50);
    EXPECT_EQ(animator.currentState(), "Opened") << "the trigger set before the reset is gone";
    animator.SetFloat("TurnSpeed", 0.8f, 0.5f, 0.02f);
    // Exact equality is intended: the same arguments starting from 0 give the same float only if
    // the damping's own motion was cleared along with the value.
    EXPECT_EQ(animator.GetFloat("TurnSpeed"), firstStep) << "the damping starts at rest again";
}

TEST_F(AnimatorTest, ADampedFloatEasesTowardItsValueWithoutOvershoot) {
    float previous = 0.0f;
    for (int step = 0; step < 50; ++step) {
        // The easing happens inside the call, from the damping time and the elapsed time passed
        // last, so this test runs no frames.
        animator.SetFloat("TurnSpeed", 1.0f, 0.2f, 0.02f);
        const float now = animator.GetFloat("TurnSpeed");
        ASSERT_GT(now, previous) << step;
        ASSERT_LE(now, 1.0f) << step;
        if (step == 0) {
            EXPECT_LT(now, 0.1f) << "the first step is a small one";
        }
        previous = now;
    }
    EXPECT_GT(previous, 0.99f) << "a second is five damping times";

    animator.SetFloat("TurnSpeed", -1.0f, 0.2f, 0.0f);
    EXPECT_EQ(animator.GetFloat("TurnSpeed"), previous) << "no time passed, no change";
    animator.SetFloat("TurnSpeed", -1.0f, 0.0f, 0.02f);
    EXPECT_EQ(animator.GetFloat("TurnSpeed"), -1.0f) << "no damping time sets it at once";
}

// Receives a splash screen's sound events, each naming its sound by number.
class SoundCue : public Component {
public:
    std::vector<int> played;
    void PlaySound(int index) { played.push_back(index); }
};

TEST_F(AnimatorTest, EventsHandTheirIntToAReceiverThatTakesOne) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Splash";
    controller->states = {{"Logo", 1.0f, false}};
    controller->defaultState = "Logo";
    // The fourth value is the int handed to the receiver. The second event passes 0 to show that
    // it arrives like any other number.
    controller->events = {{"Logo", 0.0f, "PlaySound", 2}, {"Logo", 0.5f, "PlaySound", 0}};
    animator.controller = controller;
    auto& cue = object.AddComponent<SoundCue>();
    animator.BindEvent("PlaySound", &cue, &SoundCue::PlaySound);
    // 30 frames are 0.6 s, enough to pass the event at 0.5.
    engine.Frames(30);
    EXPECT_EQ(cue.played, (std::vector<int>{2, 0}));
}

}  // namespace
