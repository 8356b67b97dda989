#pragma once

#include <chrono>

// Holds the loop to a frame rate when nothing else does. A display's vsync
// paces the swap itself, but many drivers claim vsync and never wait (SDL's
// offscreen driver, some remote and virtual displays): there the loop would
// run flat out, burn a core and queue frames faster than they are drawn. So
// the pacer always keeps a floor under the frame's length: the cap's period
// without vsync; with vsync the display's period (the cap's when the display
// does not say), which a swap that really waits never notices.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // `frameCap` frames a second (0: no floor at all, as benchmarks run);
    // `vsync` whether the swap is meant to wait; `refreshHz` the display's
    // rate, 0 when unknown.
    FramePacer(int frameCap, bool vsync, int refreshHz);

    // The shortest frame the pacer lets through; zero when it holds none.
    Clock::duration period() const { return period_; }
    // How long to sleep after a frame that ended at `now`. Frame starts are
    // scheduled a period apart, so a sleep that overshoots is made up on the
    // next frame; a loop more than a frame behind starts afresh instead of
    // racing to catch up.
    Clock::duration Delay(Clock::time_point now);

private:
    Clock::duration period_{};
    Clock::time_point next_{};
    bool started_ = false;
};
