#pragma once

#include "platform/coroutine.h"
#include "platform/time.h"

#include <cstddef>
#include <utility>

// A resumable routine: a C++20 coroutine returning Routine, started on a
// component by name (Component::StartRoutine). Starting runs its body at once up
// to its first wait; the frame loop resumes it after the wait is over, once a
// frame, after every Update. Waits:
//   co_await NextFrame();         the next frame
//   co_await Seconds(s);          s seconds of scaled game time (never this frame)
//   co_await SecondsRealtime(s);  s real seconds, running on at time scale 0
//                                 (screens shown while the game is paused)
//   co_await Until(predicate);    the first later frame where predicate() is true
// Deactivating or destroying the owner stops the routine. Write routines as
// member functions or captureless lambdas taking parameters by value: a
// lambda's captures live in the lambda object, not in the routine.
class Routine {
public:
    enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until };

    struct Wait {
        WaitKind kind = WaitKind::None;
        int frame = 0;          // frame the wait began in; never resumed in that frame
        double resumeAt = 0.0;  // game (or real) time at which a Seconds wait is over
        bool (*predicate)(void* context) = nullptr;
        void* context = nullptr;  // the awaiter holding the predicate, alive while suspended
    };

    struct promise_type {
        Wait wait;
        bool failed = false;

        Routine get_return_object() {
            return Routine(coroutine_lib::coroutine_handle<promise_type>::from_promise(*this));
        }
        coroutine_lib::suspend_always initial_suspend() noexcept { return {}; }
        coroutine_lib::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // A routine's frame comes from blocks kept for reuse: a routine started
        // again (a hunt, a fade) takes the block the last one gave back, so a
        // steady game starts routines without touching the heap.
        static void* operator new(std::size_t bytes);
        static void operator delete(void* frame, std::size_t bytes) noexcept;
    };
    using Handle = coroutine_lib::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().wait = {Routine::WaitKind::NextFrame, Time::frameCount(), 0.0, nullptr,
                                  nullptr};
    }
    void await_resume() const noexcept {}
};

struct Seconds {
    explicit Seconds(float seconds_) : seconds(seconds_) {}
    float seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().wait = {Routine::WaitKind::Seconds, Time::frameCount(),
                                  Time::timeAsDouble() + seconds, nullptr, nullptr};
    }
    void await_resume() const noexcept {}
};

struct SecondsRealtime {
    explicit SecondsRealtime(float seconds_) : seconds(seconds_) {}
    float seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().wait = {Routine::WaitKind::SecondsRealtime, Time::frameCount(),
                                  Time::realtimeAsDouble() + seconds, nullptr, nullptr};
    }
    void await_resume() const noexcept {}
};

template <class Predicate>
struct UntilAwaiter {
    Predicate predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) noexcept {
        routine.promise().wait = {
            Routine::WaitKind::Until, Time::frameCount(), 0.0,
            [](void* self) {
                return static_cast<bool>(static_cast<UntilAwaiter*>(self)->predicate());
            },
            this};
    }
    void await_resume() const noexcept {}
};

template <class Predicate>
UntilAwaiter<Predicate> Until(Predicate predicate) {
    return UntilAwaiter<Predicate>{std::move(predicate)};
}
