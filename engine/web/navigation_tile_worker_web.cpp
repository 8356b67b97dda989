#include "engine/navigation/navigation_tile_worker.h"

#include <algorithm>

// Without threads the tiles are built on the main thread, one a frame when
// the navigation world collects finished tiles: a change to the sea costs a
// frame a tile instead of one long frame for all of them.

NavTileWorker::NavTileWorker() = default;

NavTileWorker::~NavTileWorker() = default;

void NavTileWorker::Submit(Request request) {
    std::erase_if(waiting_, [&](const Request& queued) {
        return queued.x == request.x && queued.z == request.z;
    });
    waiting_.push_back(std::move(request));
}

void NavTileWorker::CancelWaiting() { waiting_.clear(); }

void NavTileWorker::TakeFinished(std::vector<Finished>& out) {
    if (!waiting_.empty()) {
        Request request = std::move(waiting_.front());
        waiting_.pop_front();
        finished_.push_back(
            {BuildTile(*request.geometry, request.tiling, request.x, request.z), request.serial});
    }
    for (Finished& finished : finished_) out.push_back(std::move(finished));
    finished_.clear();
}

int NavTileWorker::outstanding() const {
    return static_cast<int>(waiting_.size() + finished_.size());
}

void NavTileWorker::WaitIdle() {
    while (!waiting_.empty()) {
        Request request = std::move(waiting_.front());
        waiting_.pop_front();
        finished_.push_back(
            {BuildTile(*request.geometry, request.tiling, request.x, request.z), request.serial});
    }
}
