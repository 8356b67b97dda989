#pragma once

#include "platform/stop_token.h"

#include <functional>

// Work on a thread of its own at the lowest scheduling priority, so it takes
// only the time the game's own threads leave free: made at launch, it neither
// slows the window's start nor the first frames, and still finishes on a core
// that would otherwise idle. The work checks its stop token between steps.
class BackgroundTask {
public:
    // An empty task: nothing runs.
    BackgroundTask() = default;
    explicit BackgroundTask(std::function<void(StopToken)> work);
    // Asks the work to stop, then waits for it.
    ~BackgroundTask() = default;
    BackgroundTask(BackgroundTask&&) = default;
    BackgroundTask& operator=(BackgroundTask&&) = default;

    // Blocks until the work is done.
    void Wait();

private:
    JoiningThread thread_;
};
