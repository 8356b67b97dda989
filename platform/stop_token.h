#pragma once

// A stop token and a thread that joins when it goes, whichever standard
// library the build has: std::stop_token and std::jthread where it has them;
// where it does not (libc++ 13, the browser build's), the small stand-ins
// below, which offer just the part of them this game uses.
#if __has_include(<stop_token>)
#include <stop_token>
#include <thread>

using StopToken = std::stop_token;
using JoiningThread = std::jthread;

#else
#include <atomic>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

class StopToken {
public:
    StopToken() = default;
    explicit StopToken(std::shared_ptr<const std::atomic<bool> > stop) : stop_(std::move(stop)) {}
    bool stop_requested() const noexcept { return stop_ && stop_->load(); }

private:
    std::shared_ptr<const std::atomic<bool> > stop_;
};

class JoiningThread {
public:
    JoiningThread() = default;
    // Runs `work` on a new thread, with a token when it takes one.
    template <typename Work>
    explicit JoiningThread(Work&& work) : stop_(std::make_shared<std::atomic<bool> >(false)) {
        if constexpr (std::is_invocable_v<Work, StopToken>) {
            thread_ = std::thread(std::forward<Work>(work), StopToken(stop_));
        } else {
            thread_ = std::thread(std::forward<Work>(work));
        }
    }
    ~JoiningThread() { Finish(); }
    JoiningThread(JoiningThread&&) noexcept = default;
    JoiningThread& operator=(JoiningThread&& other) noexcept {
        if (this != &other) {
            Finish();
            thread_ = std::move(other.thread_);
            stop_ = std::move(other.stop_);
        }
        return *this;
    }

    bool request_stop() noexcept { return stop_ && !stop_->exchange(true); }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }

private:
    void Finish() {
        request_stop();
        if (thread_.joinable()) thread_.join();
    }

    std::thread thread_;
    std::shared_ptr<std::atomic<bool> > stop_;
};

#endif
