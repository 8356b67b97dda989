#include "platform/background_task.h"

#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

// Linux keeps a nice value per thread: this lowers the calling thread alone.
void LowerThisThreadsPriority() {
    constexpr int kLowestPriority = 19;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowestPriority);
}

}  // namespace

BackgroundTask::BackgroundTask(std::function<void(StopToken)> work)
    : thread_([work = std::move(work)](StopToken stop) {
          LowerThisThreadsPriority();
          work(std::move(stop));
      }) {}

void BackgroundTask::Wait() {
    if (thread_.joinable()) thread_.join();
}
