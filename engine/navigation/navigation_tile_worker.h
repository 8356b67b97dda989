#pragma once

#include "engine/navigation/navigation_tile_build.h"
#include "platform/stop_token.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// A thread that builds tiles the main thread asks for, so a change to the
// sea never holds up a frame. The main thread hands in a snapshot of the
// geometry with each request and collects the finished tiles at a frame
// boundary; nothing here touches the scene or the Detour mesh.
class NavTileWorker {
public:
    struct Request {
        std::shared_ptr<const NavGeometry> geometry;
        NavTiling tiling;
        int x = 0, z = 0;
        std::uint64_t serial = 0;  // the main thread's count of requests, to tell stale tiles
    };
    struct Finished {
        NavTile tile;
        std::uint64_t serial = 0;
    };

    NavTileWorker();
    ~NavTileWorker();  // finishes the tile under way, drops the rest
    NavTileWorker(const NavTileWorker&) = delete;
    NavTileWorker& operator=(const NavTileWorker&) = delete;

    // Queues a tile; a request for the same tile still waiting is replaced.
    void Submit(Request request);
    // Drops every request still waiting (a tile under way still finishes).
    void CancelWaiting();
    // Moves the tiles finished so far into `out`.
    void TakeFinished(std::vector<Finished>& out);
    // Requests waiting or under way, and finished tiles not yet taken.
    int outstanding() const;
    // Blocks until nothing is waiting or under way (tests and tools only).
    void WaitIdle();

private:
    void Run(const StopToken& stop);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<Request> waiting_;
    std::vector<Finished> finished_;
    bool busy_ = false;
    JoiningThread thread_;  // last: it starts once the rest is ready and stops first
};
