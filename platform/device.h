#pragma once

#include "platform/math.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

// The device's services: wall clock, local time zone and the one random source.

using SystemTime = std::chrono::system_clock::time_point;

// The wall clock, in UTC. The game reads it for stored points in time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual SystemTime Now() const = 0;

    // The clock of the running engine.
    static Clock& Current();
};

// A clock that stands still until told to move: for tests and the headless runner.
class FixedClock final : public Clock {
public:
    explicit FixedClock(SystemTime start) : now_(start) {}
    SystemTime Now() const override { return now_; }
    void Set(SystemTime now) { now_ = now; }
    void Advance(double seconds) {
        now_ += std::chrono::duration_cast<SystemTime::duration>(
            std::chrono::duration<double>(seconds));
    }

private:
    SystemTime now_;
};

std::unique_ptr<Clock> MakeSystemClock();

// A wall-clock reading in the device's current time zone, by the C library's
// local-time rules (so the TZ variable is honoured).
struct LocalTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    int utcOffsetSeconds = 0;  // local minus UTC
    bool daylightSaving = false;
};

LocalTime ToLocalTime(SystemTime instant);

// The one random source of the game, seeded once per run so a seed reproduces
// a run. Float ranges are closed: both ends can be drawn.
class Random {
public:
    // Uniform in [min, max]; min when max < min.
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform in [0, 1].
    static float value();
    // A direction drawn evenly over the whole sphere, length 1 (two draws).
    static Vector3 onUnitSphere();
    static void Seed(std::uint32_t seed);
};

// Hands an address to the device's web browser. Only http and https addresses
// are opened; anything else is refused with a warning and nothing happens.
class Browser {
public:
    static void OpenURL(std::string_view url);
};

// The device's busy indicator: a spinner over the screen while the game waits
// on something it cannot show progress for. The screen that needs it draws it.
class BusyIndicator {
public:
    static void Show();
    static void Hide();
    static bool shown();
};

class Application {
public:
    // Asks the app to end after this frame.
    static void Quit();
    static bool quitRequested();
};
