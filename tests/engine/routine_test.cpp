/*
 * Tests when named coroutines on a component start, resume and end. Stepper supplies one routine
 * for each kind of wait and counts its progress in steps, so a test starts a routine, advances the
 * engine by a known number of frames and compares the count. The first step happens inside
 * StartRoutine, before any frame, so expected totals are one higher than the number of completed
 * waits. The last test watches the shared pool of coroutine frames instead.
 */
#include "platform/routine.h"

#include "engine/core/routine_frames.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Counts the steps of its routines: each step is one increment.
class Stepper : public Component {
public:
    int steps = 0;
    bool flag = false;

    // Never returns, so it ends only when it is stopped from outside. The increment comes before
    // the wait, which is what makes the first step immediate.
    Routine EveryFrame() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Routine EverySecond() {
        for (;;) {
            ++steps;
            co_await Seconds(1.0f);
        }
    }
    Routine EveryRealSecond() {
        for (;;) {
            ++steps;
            co_await SecondsRealtime(1.0f);
        }
    }
    Routine UntilFlag() {
        ++steps;
        // The predicate captures this, so it may only be called while the component is alive.
        co_await Until([this] { return flag; });
        ++steps;
    }
    // Stops whatever runs under the name "self", so it ends itself only when it was started under
    // that name. Under another name it goes on to its third step and returns normally.
    Routine StopsItself() {
        ++steps;
        co_await NextFrame();
        StopRoutine("self");
        ++steps;  // the body runs on to its next wait, then is gone
        co_await NextFrame();
        ++steps;
    }
};

struct RoutineTest : ::testing::Test {
    // The engine must be declared before stepper: members are initialised in order, and the object
    // is created in the running engine's world.
    TestEngine engine;
    Stepper& stepper = GameObject::Create("stepper").AddComponent<Stepper>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
    stepper.StartRoutine("tick", stepper.EveryFrame());
    EXPECT_EQ(stepper.steps, 1);
    EXPECT_TRUE(stepper.IsRoutineRunning("tick"));
    engine.Frames(3);
    EXPECT_EQ(stepper.steps, 4);
}

TEST_F(RoutineTest, SecondsAreScaledGameTime) {
    stepper.StartRoutine("tick", stepper.EverySecond());
    engine.Frames(50, 0.02);  // exactly one second
    EXPECT_EQ(stepper.steps, 2);
    Time::SetTimeScale(0.5f);
    engine.Frames(50, 0.02);  // half a second of game time
    EXPECT_EQ(stepper.steps, 2);
    // These 50 frames add the second half second of game time, 50 x 0.02 x 0.5, which completes
    // the wait begun at step 2.
    engine.Frames(50, 0.02);
    EXPECT_EQ(stepper.steps, 3);
    Time::SetTimeScale(0.0f);
    // Ten real seconds pass here, but at scale zero they add no game time.
    engine.Frames(500, 0.02);
    EXPECT_EQ(stepper.steps, 3) << "a paused game never ends a seconds wait";
    // The scale is set through a static call and not on the fixture's engine, so the test puts it
    // back itself.
    Time::SetTimeScale(1.0f);
}

// A results screen shown with the game paused still counts its seconds.
TEST_F(RoutineTest, RealtimeSecondsRunOnWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    stepper.StartRoutine("tick", stepper.EveryRealSecond());
    // 49 frames make 0.98 real seconds, just short of the wait; the single frame after them
    // reaches 1.00.
    engine.Frames(49, 0.02);
    EXPECT_EQ(stepper.steps, 1);
    engine.Frames(1, 0.02);
    EXPECT_EQ(stepper.steps, 2);
    Time::SetTimeScale(4.0f);
    // At scale 4 these frames are 3.92 seconds of game time, enough for several scaled waits, yet
    // only 0.98 real seconds.
    engine.Frames(49, 0.02);
    EXPECT_EQ(stepper.steps, 2) << "nor does a fast game shorten it";
    engine.Frames(1, 0.02);
    EXPECT_EQ(stepper.steps, 3);
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, UntilWaitsForThePredicateFromTheNextFrame) {
    stepper.StartRoutine("wait", stepper.UntilFlag());
    engine.Frames(3);
    EXPECT_EQ(stepper.steps, 1);
    stepper.flag = true;
    // The flag changes between frames, so the routine sees it at its check in the next one, takes
    // its last step and finishes within that frame.
    engine.Frames();
    EXPECT_EQ(stepper.steps, 2);
    EXPECT_FALSE(stepper.IsRoutineRunning("wait"));
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
    stepper.StartRoutine("a", stepper.EveryFrame());
    stepper.StartRoutine("b", stepper.EveryFrame());
    stepper.StopRoutine("a");
    engine.Frames(2);
    EXPECT_EQ(stepper.steps, 4);  // 2 first steps + 2 frames of "b"
    EXPECT_FALSE(stepper.IsRoutineRunning("a"));
    EXPECT_TRUE(stepper.IsRoutineRunning("b"));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    stepper.StartRoutine("self", stepper.StopsItself());
    engine.Frames(3);
    // One step at the start and one after StopRoutine in the first frame. The third would need a
    // resume that no longer comes.
    EXPECT_EQ(stepper.steps, 2);
    EXPECT_FALSE(stepper.IsRoutineRunning("self"));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    stepper.StartRoutine("tick", stepper.EveryFrame());
    // Deactivation drops the routine rather than pausing it, so after reactivation it has to be
    // started anew.
    stepper.gameObject().SetActive(false);
    engine.Frames(2);
    EXPECT_EQ(stepper.steps, 1);
    EXPECT_FALSE(stepper.IsRoutineRunning("tick"));

    stepper.gameObject().SetActive(true);
    stepper.StartRoutine("tick", stepper.EveryFrame());
    Destroy(stepper.gameObject());
    engine.Frames(3);  // gone at the end of the first; no crash resuming after
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    stepper.StartRoutine("tick", stepper.EveryFrame());
    stepper.SetEnabled(false);
    engine.Frames(2);
    EXPECT_EQ(stepper.steps, 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    stepper.gameObject().SetActive(false);
    // EveryFrame() is called before StartRoutine can refuse, so the zero below also shows that
    // creating a Routine runs none of its body.
    stepper.StartRoutine("tick", stepper.EveryFrame());
    EXPECT_EQ(stepper.steps, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not start"));
}

}  // namespace

// Counts are relative because the pool is shared and may already hold spare blocks. The baseline
// is read while the routine holds its frame, so its end adds one block and each restart takes one
// away again.
TEST_F(RoutineTest, ARoutineStartedAgainReusesTheFrameTheLastOneGaveBack) {
    RoutineFrames& frames = RoutineFrames::Shared();
    // StopsItself stops "self", but here it runs as "once", so that call does not end it. Its
    // second and third steps take one frame each, which is why two frames are run before it is
    // expected to be over.
    stepper.StartRoutine("once", stepper.StopsItself());
    const std::size_t whileRunning = frames.spareBlocks();
    engine.Frames(2);
    ASSERT_FALSE(stepper.IsRoutineRunning("once"));
    EXPECT_EQ(frames.spareBlocks(), whileRunning + 1) << "an ended routine's frame is kept";
    for (int again = 0; again < 3; ++again) {
        stepper.StartRoutine("once", stepper.StopsItself());
        EXPECT_EQ(frames.spareBlocks(), whileRunning) << "and taken by the next one";
        engine.Frames(2);
    }
    EXPECT_EQ(frames.spareBlocks(), whileRunning + 1);
}
