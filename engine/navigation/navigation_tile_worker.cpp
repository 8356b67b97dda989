/*
 * Builds navigation tiles one after another on a single background thread. Submit queues a request
 * and wakes Run, which takes the oldest one, builds it with the lock released and keeps the result
 * until TakeFinished moves it out. The queue, the results and the busy flag are shared between
 * threads and touched only under mutex_.
 */
#include "engine/navigation/navigation_tile_worker.h"

#include <algorithm>

NavTileWorker::NavTileWorker() : thread_([this](const StopToken& stop) { Run(stop); }) {}

NavTileWorker::~NavTileWorker() {
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
}

void NavTileWorker::Submit(Request request) {
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(waiting_, [&](const Request& queued) {
            return queued.x == request.x && queued.z == request.z;
        });
        waiting_.push_back(std::move(request));
    }
    wake_.notify_one();
}

void NavTileWorker::CancelWaiting() {
    const std::lock_guard lock(mutex_);
    waiting_.clear();
    // An emptied queue may be all WaitIdle still waits for; if a build is under way, its predicate
    // sees busy_ and it sleeps on.
    idle_.notify_all();
}

void NavTileWorker::TakeFinished(std::vector<Finished>& out) {
    const std::lock_guard lock(mutex_);
    for (Finished& finished : finished_) out.push_back(std::move(finished));
    finished_.clear();
}

int NavTileWorker::outstanding() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(waiting_.size() + finished_.size()) + (busy_ ? 1 : 0);
}

void NavTileWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return waiting_.empty() && !busy_; });
}

void NavTileWorker::Run(const StopToken& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (!wake_.wait(lock, stop, [&] { return !waiting_.empty(); })) break;
        Request request = std::move(waiting_.front());
        waiting_.pop_front();
        busy_ = true;
        // Submit and TakeFinished need not wait for Recast. Meanwhile the request is in neither
        // list, so busy_ stands for it in outstanding().
        lock.unlock();
        Finished finished{BuildTile(*request.geometry, request.tiling, request.x, request.z),
                          request.serial};
        request.geometry.reset();
        lock.lock();
        busy_ = false;
        finished_.push_back(std::move(finished));
        if (waiting_.empty()) idle_.notify_all();
    }
}
