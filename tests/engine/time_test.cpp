/*
 * Checks how real frame time becomes game time: the scaled delta, the fixed 0.02 s steps taken out
 * of it, and the limits on both. A component on a fresh object records the calls and deltas it
 * receives, while engine.Frames(count, seconds) runs frames of a chosen real length. The time
 * scale is set through static calls, so the fixture puts it back to 1 after each test.
 */
#include "platform/time.h"

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class StepCounter : public Component {
public:
    int fixedSteps = 0;
    int updates = 0;
    // Starts at -1 because 0 is a real result: the paused test expects a delta of exactly 0.
    float lastDelta = -1.0f;
    float fixedDelta = -1.0f;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
    }
    void Update() override {
        ++updates;
        lastDelta = Time::deltaTime();
    }
};

struct TimeTest : ::testing::Test {
    TestEngine engine;
    StepCounter& counter = GameObject::Create("counter").AddComponent<StepCounter>();
    void TearDown() override { Time::SetTimeScale(1.0f); }
};

TEST_F(TimeTest, DeltaTimeIsTheScaledFrameTimeAndFixedStepsAreFixed) {
    engine.Frames(1, 0.1);
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.1f);
    EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f);
    EXPECT_EQ(counter.fixedSteps, 5);
    Time::SetTimeScale(2.0f);
    engine.Frames(1, 0.1);
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.2f);
    // 0.1 s at scale 2 is 0.2 s of game time: ten more steps on top of the first five.
    EXPECT_EQ(counter.fixedSteps, 15);
    EXPECT_NEAR(Time::time(), 0.3f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(TimeTest, ALongFrameIsCappedAtAThirdOfASecond) {
    engine.Frames(1, 5.0);
    EXPECT_NEAR(counter.lastDelta, 1.0f / 3.0f, 1e-6f);
    // 1/3 s holds 16 whole steps of 0.02 s; the real-time clock below still counts all 5 s.
    EXPECT_EQ(counter.fixedSteps, 16);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0f, 1e-6f);
}

TEST_F(TimeTest, TimeScaleZeroStopsFixedStepsButNotFrames) {
    Time::SetTimeScale(0.0f);
    engine.Frames(10, 0.02);
    EXPECT_EQ(counter.fixedSteps, 0);
    EXPECT_EQ(counter.updates, 10);
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 10);
}

// A scale that would stall the fixed-step loop for ever (NaN, infinity) or run
// time backwards is refused; the game keeps the scale it had.
TEST_F(TimeTest, AnUnusableTimeScaleIsRefusedAndTheOldOneKept) {
    Time::SetTimeScale(0.5f);
    for (const float scale :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), -1.0f}) {
        LogCapture log;
        Time::SetTimeScale(scale);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "time scale")) << scale;
        ASSERT_EQ(Time::timeScale(), 0.5f) << scale;
    }
    engine.Frames(1, 0.1);
    // At the kept scale of 0.5 the frame is worth 0.05 s: two whole steps, with 0.01 s left over.
    EXPECT_EQ(counter.fixedSteps, 2);
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.05f);
}

// A huge but finite scale must not turn one frame into thousands of steps:
// the surplus game time is dropped rather than spiralling.
TEST_F(TimeTest, TheFixedStepsOfOneFrameAreCapped) {
    Time::SetTimeScale(1000.0f);
    engine.Frames(1, 1.0 / 3.0);
    // Uncapped, 1000 / 3 s of game time would be over 16,000 steps.
    EXPECT_GT(counter.fixedSteps, 16);
    EXPECT_LE(counter.fixedSteps, 25);
    Time::SetTimeScale(1.0f);
    const int before = counter.fixedSteps;
    engine.Frames(1, 0.02);
    EXPECT_EQ(counter.fixedSteps - before, 1) << "no backlog is carried into later frames";
}

}  // namespace
