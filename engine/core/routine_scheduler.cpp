#include "engine/core/routine_scheduler.h"

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>
#include <exception>

void Routine::promise_type::unhandled_exception() noexcept {
    failed = true;
    try {
        // Rethrows the exception in flight so that the handlers below can tell its type.
        throw;
    } catch (const std::exception& error) {
        Log::Error("A routine stopped on an exception: ", error.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_) {
        // Finished entries that were not erased yet have an empty handle, which must not be
        // destroyed.
        if (entry.handle) entry.handle.destroy();
    }
}

void RoutineScheduler::Start(Component& owner, std::string_view name, Routine routine) {
    if (!routine.valid()) return;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("Routine \"", name, "\" could not start: object \"", owner.name(),
                   "\" is inactive. Activate it first, or start the routine from another object.");
        return;  // `routine` destroys the unstarted coroutine
    }
    entries_.push_back({owner.id(), std::string(name), routine.Release()});
    // Counted before the first step: StopMatching returns at once on a zero count, so a routine
    // stopping itself in that step would otherwise be missed.
    ++owner.routineCount_;
    Resume(entries_.size() - 1);
}

void RoutineScheduler::Resume(std::size_t index) {
    entries_[index].running = true;
    // Counts the bodies on the stack. A routine that starts another makes it 2, and entries must
    // not move until it is back to 0.
    ++resumeDepth_;
    // The body may start routines (growing entries_), so re-read by index after.
    entries_[index].handle.resume();
    --resumeDepth_;
    Entry& entry = entries_[index];
    entry.running = false;
    // The body has suspended or ended here, so a routine that stopped itself can now lose its
    // frame.
    if (entry.cancelled || entry.handle.done()) Finish(index);
}

void RoutineScheduler::Finish(std::size_t index) {
    Entry& entry = entries_[index];
    // Not const: the experimental coroutine handle of older standard
    // libraries only destroys through a mutable handle.
    Routine::Handle handle = entry.handle;
    entry.handle = {};
    anyFinished_ = true;
    if (Object* owner = detail::HandleTable::Resolve(entry.owner)) {
        --static_cast<Component*>(owner)->routineCount_;
    }
    // The entry has left the schedule before the frame goes, so the frame's
    // destructors may start or stop routines safely.
    handle.destroy();
}

// A null name matches all of the owner's routines.
void RoutineScheduler::StopMatching(Component& owner, const std::string_view* name) {
    if (owner.routineCount_ == 0) return;
    const ObjectId ownerId = owner.id();
    // By index, because destructors run by Finish may start routines and make the vector
    // reallocate.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!entry.handle || entry.owner != ownerId) continue;
        if (name && entry.name != *name) continue;
        if (entry.running) {
            entry.cancelled = true;
        } else {
            Finish(i);
        }
    }
}

void RoutineScheduler::Stop(Component& owner, std::string_view name) { StopMatching(owner, &name); }

void RoutineScheduler::StopAll(Component& owner) { StopMatching(owner, nullptr); }

bool RoutineScheduler::IsRunning(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        // A routine that stopped itself counts as not running from that moment, even while its
        // body still executes.
        return entry.handle && !entry.cancelled && entry.owner == owner.id() && entry.name == name;
    });
}

// A wait begun in frame 10 is first tested in frame 11, so an Until predicate is not called in the
// frame that set it.
bool RoutineScheduler::IsDue(const Routine::Wait& wait) {
    // A wait begun in this frame is never over in it.
    if (Time::frameCount() <= wait.frame) return false;
    switch (wait.kind) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
            return true;
        case Routine::WaitKind::Seconds:
            return Time::timeAsDouble() >= wait.resumeAt;
        case Routine::WaitKind::SecondsRealtime:
            return Time::realtimeAsDouble() >= wait.resumeAt;
        case Routine::WaitKind::Until:
            return wait.predicate(wait.context);
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this pass ran their first step already; they
    // wait for the next frame like everyone else.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // An earlier routine in this pass may have stopped this one, which leaves an empty handle.
        if (!entries_[i].handle || entries_[i].running) continue;
        if (IsDue(entries_[i].handle.promise().wait)) Resume(i);
    }
    // Erasing shifts indexes, so it waits until no Resume is on the stack. The remaining entries
    // keep their start order.
    if (anyFinished_ && resumeDepth_ == 0) {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.handle; });
        anyFinished_ = false;
    }
}

std::size_t RoutineScheduler::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const Entry& entry) { return entry.handle && !entry.cancelled; }));
}
