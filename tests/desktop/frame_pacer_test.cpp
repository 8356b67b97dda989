#include "engine/desktop/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

milliseconds Ms(Clock::duration duration) { return std::chrono::round<milliseconds>(duration); }

}  // namespace

// The floor under a frame: the cap without vsync; with vsync the display's
// rate, the cap's when the display gives none (a vsync that may not wait).
TEST(FramePacerTest, FloorFollowsTheCapUnlessAWorkingDisplayIsFaster) {
    struct Case {
        int cap;
        bool vsync;
        int refreshHz;
        milliseconds period;
    };
    const Case cases[] = {
        {60, false, 144, milliseconds(17)}, {60, true, 0, milliseconds(17)},
        {60, true, 144, milliseconds(7)},   {60, true, 30, milliseconds(17)},
        {0, false, 60, milliseconds(0)},
    };
    for (const Case& c : cases) {
        const FramePacer pacer(c.cap, c.vsync, c.refreshHz);
        EXPECT_EQ(Ms(pacer.period()), c.period)
            << "cap " << c.cap << " vsync " << c.vsync << " refresh " << c.refreshHz;
    }
}

// Starts are a period apart however long each frame took to draw, and a sleep
// that overran is made up by the next frame rather than added to it.
TEST(FramePacerTest, KeepsFrameStartsAPeriodApart) {
    FramePacer pacer(50, false, 0);  // 20 ms frames
    const Clock::time_point origin{};
    EXPECT_EQ(Ms(pacer.Delay(origin + milliseconds(5))), milliseconds(0));  // first frame free
    // The second frame started at 5 ms and may not end its wait before 25 ms.
    EXPECT_EQ(Ms(pacer.Delay(origin + milliseconds(12))), milliseconds(13));
    // That sleep overran to 28 ms; the frame took 4 ms; the next start is 45 ms.
    EXPECT_EQ(Ms(pacer.Delay(origin + milliseconds(32))), milliseconds(13));
    // A slow frame ending just past its start keeps the schedule: no wait.
    EXPECT_EQ(Ms(pacer.Delay(origin + milliseconds(70))), milliseconds(0));
    EXPECT_EQ(Ms(pacer.Delay(origin + milliseconds(75))), milliseconds(10));
}

TEST(FramePacerTest, ALoopFarBehindStartsAfreshInsteadOfRacing) {
    FramePacer pacer(50, false, 0);
    const Clock::time_point origin{};
    pacer.Delay(origin);
    // A one-second hitch: the frames after it are paced from now, not rushed
    // through fifty missed slots.
    EXPECT_EQ(Ms(pacer.Delay(origin + milliseconds(1000))), milliseconds(0));
    EXPECT_EQ(Ms(pacer.Delay(origin + milliseconds(1005))), milliseconds(15));
}

TEST(FramePacerTest, NoCapNeverWaits) {
    FramePacer pacer(0, false, 0);
    EXPECT_EQ(pacer.Delay(Clock::time_point{}), Clock::duration::zero());
    EXPECT_EQ(pacer.Delay(Clock::time_point{} + milliseconds(1)), Clock::duration::zero());
}
