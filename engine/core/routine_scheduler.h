#pragma once

#include "platform/object.h"
#include "platform/routine.h"

#include <string>
#include <string_view>
#include <vector>

class Component;

// Runs the routines of every component, in the order they were started.
// A routine stopped while it is itself running (it stopped its own name) is
// marked and destroyed once it has suspended, never while its frame is live;
// any other stopped routine leaves the list before its frame is destroyed.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    void Start(Component& owner, std::string_view name, Routine routine);
    void Stop(Component& owner, std::string_view name);
    void StopAll(Component& owner);
    bool IsRunning(const Component& owner, std::string_view name) const;
    // Resumes every routine whose wait is over.
    void ResumeDue();
    std::size_t activeCount() const;

private:
    struct Entry {
        ObjectId owner;
        std::string name;
        Routine::Handle handle;
        bool running = false;    // its body is executing right now
        bool cancelled = false;  // stopped while running
    };

    void Resume(std::size_t index);
    void Finish(std::size_t index);
    void StopMatching(Component& owner, const std::string_view* name);
    static bool IsDue(const Routine::Wait& wait);

    std::vector<Entry> entries_;
    int resumeDepth_ = 0;
    bool anyFinished_ = false;
};
