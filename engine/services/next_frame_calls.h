#pragma once

#include <functional>
#include <vector>

// Answers a local service gives "later", the way a real network would: a call
// asked for in one frame runs at the start of a later one, never inside the
// request, so a caller is never answered before its request returns.
class NextFrameCalls {
public:
    // Runs `call` at the first RunDue of a frame after this one.
    void Add(std::function<void()> call);
    // Runs every call asked for before this frame. Calls they ask for in turn
    // wait for a later frame.
    void RunDue();
    int pendingCount() const { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        int askedInFrame = 0;  // Time::frameCount() when asked
        std::function<void()> call;
    };
    std::vector<Pending> pending_;
};
