#pragma once

namespace detail {

struct TimeState {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1.0;
    double time = 0.0;
    double fixedTime = 0.0;
    double realTime = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace detail

// Game time of the running engine, advanced once per frame by the frame loop.
// `deltaTime` is the real frame time (capped at 1/3 s) times `timeScale`; inside
// FixedUpdate it is the fixed step. At timeScale 0 no fixed step runs and
// deltaTime is 0, while Update and frame-counted waits go on.
class Time {
public:
    static float deltaTime() {
        return static_cast<float>(state_.inFixedStep ? state_.fixedDeltaTime : state_.deltaTime);
    }
    static float unscaledDeltaTime() { return static_cast<float>(state_.unscaledDeltaTime); }
    static float fixedDeltaTime() { return static_cast<float>(state_.fixedDeltaTime); }
    static float timeScale() { return static_cast<float>(state_.timeScale); }
    // 0 pauses, 1 is real time. A negative or non-finite scale is refused with
    // an error and the current one kept.
    static void SetTimeScale(float scale);
    // Scaled seconds since the engine started; inside FixedUpdate, the time of that step.
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble() { return state_.inFixedStep ? state_.fixedTime : state_.time; }
    // Real seconds since the engine started, unaffected by timeScale.
    static float realtimeSinceStartup() { return static_cast<float>(state_.realTime); }
    static double realtimeAsDouble() { return state_.realTime; }
    // Frames begun since the engine started; the first frame is 1.
    static int frameCount() { return state_.frameCount; }

private:
    friend class FrameClock;
    using State = detail::TimeState;
    static inline State state_;
};
