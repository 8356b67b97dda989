/*
 * Queues callbacks stamped with the current frame number and releases them, in the order asked,
 * once the frame counter has passed that stamp.
 */
#include "engine/services/next_frame_calls.h"

#include "platform/time.h"

#include <utility>

void NextFrameCalls::Add(std::function<void()> call) {
    pending_.push_back({Time::frameCount(), std::move(call)});
}

void NextFrameCalls::RunDue() {
    const int frame = Time::frameCount();
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->askedInFrame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Run from a separate list, since a call may Add and so reallocate pending_.
    for (Pending& pending : due) pending.call();
}
