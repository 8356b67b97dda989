#pragma once

#include "app/sim_script.h"
#include "engine/core/engine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One headless game: the engine on a store and a clock, a scene, and the
// player's scripted actions. Without a fixed clock it runs on the system clock
// and cannot be closed for a while.
class SimSession {
public:
    struct Setup {
        std::string scene = "ManagmentPanel";  // empty: the first scene of the build
        // A language file's name, loaded before the scene; the region names and
        // operations in the report are in it. Empty: the one stored, if any.
        std::string language = "English";
        double frameSeconds = 1.0 / 60.0;
        std::uint32_t seed = 1;
        std::optional<SystemTime> fixedClockStart;  // empty: the system clock
    };

    SimSession(Setup setup, std::unique_ptr<Prefs> prefs);

    // Loads the language asked for, then the scene; false (with an error
    // logged) if the build lacks the scene.
    bool Start();
    // Runs `frames` steps of `frameSeconds`. A step longer than the clock's
    // longest frame is played as several equal frames, so the wall clock and
    // game time move together.
    void RunFrames(long long frames);
    void RunFor(double seconds);
    // The step from now on: a player on the map looks up less often than at sea.
    void SetFrameSeconds(double seconds) { setup_.frameSeconds = seconds; }
    // Runs one step; false with `error` when the step cannot be taken (also a
    // wait, hold or close that would carry the clock past the last instant it
    // can hold, or take more steps than can be counted).
    bool Apply(const SimStep& step, std::string& error);
    // Whether `seconds` more can be played from now: false with `error`
    // naming `what` and the bound when the clock would pass its last instant.
    bool Playable(double seconds, std::string_view what, std::string& error) const;

    // The store (a summary of its main keys unless `wholeStore`) and every
    // region of the map, as JSON.
    std::string ReportJson(long long framesRun, bool wholeStore) const;
    Engine& engine() { return *engine_; }
    SystemTime now() const;

private:
    void Boot(std::unique_ptr<Prefs> prefs, std::optional<SystemTime> start);
    // Puts the pointer over the aimed sea point as the camera sees it now.
    void PointAtAim() const;

    Setup setup_;
    FixedClock* fixedClock_ = nullptr;  // owned by the engine; null on the system clock
    std::unique_ptr<Engine> engine_;
    std::optional<Vector3> aim_;  // the sea point the pointer stays over, once aimed
};

// "2026-03-01T12:00:00Z" (UTC, whole seconds).
std::string IsoInstant(SystemTime instant);

// The whole years the clock can hold, less the first and the last of its
// range, so a run from any instant inside has room to go on without wrapping.
struct ClockYears {
    int first = 0;
    int last = 0;
};
ClockYears ClockYearRange();
// Whether the ISO-8601 text starts with a year of ClockYearRange.
bool WithinClockRange(std::string_view isoText);

// The clock's tick and its whole span, first instant to last (about 584
// years): a step shorter than the tick leaves the clock where it is, and no
// stretch longer than the span fits on it from any start.
inline constexpr double kClockTickSeconds = 1e-9;
double ClockSpanSeconds();
// "18446744073 s (584 years)": a bound as a person reads it.
std::string SecondsInYears(double seconds);
