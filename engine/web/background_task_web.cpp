#include "platform/background_task.h"

#include <utility>

// A page without threads does the work at once, on the caller's stack: the
// task is done when it is made, and nothing ever asks it to stop.
BackgroundTask::BackgroundTask(std::function<void(StopToken)> work) {
    if (work) work(StopToken());
}

void BackgroundTask::Wait() {}
