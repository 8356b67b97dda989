#pragma once

#include "engine/core/engine.h"
#include "platform/device.h"
#include "platform/prefs.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

// An engine for tests: in-memory store, a fixed clock that moves with the frames,
// a fixed seed. The wall clock starts at 2026-03-01 12:00:00 UTC unless told.
class TestEngine {
public:
    static SystemTime DefaultStart() {
        return SystemTime{std::chrono::seconds{1772366400}};  // 2026-03-01T12:00:00Z
    }

    explicit TestEngine(BuildList build = {}, std::unique_ptr<Prefs> prefs = MakeMemoryPrefs(),
                        SystemTime start = DefaultStart(), std::uint32_t seed = 7)
        : build_(std::move(build)), seed_(seed) {
        Boot(std::move(prefs), start);
    }

    // Runs `count` frames of `seconds` each; the wall clock moves with them.
    void Frames(int count = 1, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) {
            clock_->Advance(seconds);
            engine_->RunFrame(seconds);
        }
    }
    // Jumps the wall clock without running frames.
    void AdvanceWallClock(double seconds) { clock_->Advance(seconds); }

    // Closes the game and starts it again on the same store, as a player who
    // quits and relaunches `closedSeconds` later. Load a scene afterwards.
    void Restart(double closedSeconds = 0.0) {
        auto prefs = engine_->Shutdown();
        clock_->Advance(closedSeconds);
        const SystemTime now = clock_->Now();
        engine_.reset();  // one engine at a time
        Boot(std::move(prefs), now);
    }

    bool LoadScene(std::string_view name) { return engine_->LoadScene(name); }
    Engine& engine() { return *engine_; }
    Prefs& prefs() { return engine_->prefs(); }
    FixedClock& clock() { return *clock_; }

private:
    void Boot(std::unique_ptr<Prefs> prefs, SystemTime start) {
        auto clock = std::make_unique<FixedClock>(start);
        clock_ = clock.get();
        EngineOptions options;
        options.build = build_;
        options.prefs = std::move(prefs);
        options.clock = std::move(clock);
        options.seed = seed_;
        options.optionsForRunOnly = true;
        engine_ = std::make_unique<Engine>(std::move(options));
    }

    BuildList build_;
    std::uint32_t seed_;
    FixedClock* clock_ = nullptr;
    std::unique_ptr<Engine> engine_;
};
