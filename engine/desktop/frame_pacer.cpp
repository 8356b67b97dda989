#include "engine/desktop/frame_pacer.h"

#include <algorithm>

namespace {

FramePacer::Clock::duration PeriodOf(int framesPerSecond) {
    return std::chrono::duration_cast<FramePacer::Clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
}

}  // namespace

FramePacer::FramePacer(int frameCap, bool vsync, int refreshHz) {
    if (frameCap <= 0) return;
    // A display faster than the cap keeps its own rate when its vsync works.
    const int rate = vsync ? std::max(frameCap, refreshHz) : frameCap;
    period_ = PeriodOf(rate);
}

FramePacer::Clock::duration FramePacer::Delay(Clock::time_point now) {
    if (period_ == Clock::duration::zero()) return Clock::duration::zero();
    // `next_` is when the next frame may start: a period after the last one
    // was allowed to.
    next_ += period_;
    if (!started_ || next_ < now - period_) {
        started_ = true;
        next_ = now;
    }
    return std::max(next_ - now, Clock::duration::zero());
}
