#pragma once

#include "platform/time.h"

// Advances the game time that Time reports. Only the frame loop uses it.
class FrameClock {
public:
    // Frame times above this are cut, so a stall (a breakpoint, a slow load)
    // does not fire a burst of fixed steps.
    static constexpr double kMaxFrameSeconds = 1.0 / 3.0;
    // The most fixed steps one frame runs: a capped frame at time scale 1 needs
    // 17 of 0.02 s, and some headroom lets a faster scale keep up. Game time
    // beyond it is dropped, so a heavy step at a high scale slows the game down
    // instead of spiralling into ever longer frames.
    static constexpr int kMaxFixedStepsPerFrame = 25;

    static void Reset() {
        Time::state_ = Time::State{};
        accumulator_ = 0.0;
    }

    static void BeginFrame(double realSeconds) {
        Time::State& state = Time::state_;
        if (realSeconds < 0.0) realSeconds = 0.0;
        state.realTime += realSeconds;
        state.unscaledDeltaTime = realSeconds < kMaxFrameSeconds ? realSeconds : kMaxFrameSeconds;
        state.deltaTime = state.unscaledDeltaTime * state.timeScale;
        state.time += state.deltaTime;
        ++state.frameCount;
        accumulator_ += state.deltaTime;
        const double most = kMaxFixedStepsPerFrame * state.fixedDeltaTime;
        if (accumulator_ > most) accumulator_ = most;
    }

    // True while another fixed step is due; enters it and advances fixed time.
    static bool BeginFixedStep() {
        Time::State& state = Time::state_;
        // A hair of slack keeps float drift from dropping a step at exact multiples.
        if (accumulator_ + 1e-9 < state.fixedDeltaTime) return false;
        accumulator_ -= state.fixedDeltaTime;
        state.fixedTime += state.fixedDeltaTime;
        state.inFixedStep = true;
        return true;
    }
    static void EndFixedStep() { Time::state_.inFixedStep = false; }

private:
    static inline double accumulator_ = 0.0;
};
