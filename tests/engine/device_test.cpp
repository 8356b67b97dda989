#include "platform/device.h"

#include "engine/core/random_mapping.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

SystemTime Utc(int y, unsigned m, unsigned d, int h, int min, int s = 0) {
    const auto civil = sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
    return time_point_cast<SystemTime::duration>(civil);
}

// Sets TZ for one scope and puts back what was there. It leaves tzset to
// ToLocalTime, whose job it is to notice the change.
class TimeZone {
public:
    explicit TimeZone(const std::string& zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone.c_str(), 1);
    }
    ~TimeZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

std::string Describe(const LocalTime& t) {
    std::ostringstream text;
    text << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':'
         << t.second << '.' << t.microsecond << " offset " << t.utcOffsetSeconds
         << (t.daylightSaving ? " dst" : " standard");
    return text.str();
}

struct LocalTimeCase {
    const char* zone;
    SystemTime instant;
    LocalTime expected;
};

// Consecutive cases change zone, so a zone the C library kept from an earlier
// call shows up as a wrong offset.
TEST(LocalTimeTest, FollowsTheZoneInTZ) {
    const LocalTimeCase cases[] = {
        {"UTC",
         Utc(2026, 3, 1, 12, 0) + microseconds{123456},
         {2026, 3, 1, 12, 0, 0, 123456, 0, false}},
        {"Europe/Berlin", Utc(2026, 7, 1, 10, 0), {2026, 7, 1, 12, 0, 0, 0, 7200, true}},
        {"America/New_York", Utc(2026, 1, 15, 17, 0), {2026, 1, 15, 12, 0, 0, 0, -18000, false}},
        {"Europe/Berlin", Utc(2026, 1, 15, 10, 0), {2026, 1, 15, 11, 0, 0, 0, 3600, false}},
        {"America/New_York", Utc(2026, 7, 4, 16, 0), {2026, 7, 4, 12, 0, 0, 0, -14400, true}},
        // The autumn hour that happens twice: the same wall time, an hour apart.
        {"Europe/Berlin", Utc(2026, 10, 25, 0, 30), {2026, 10, 25, 2, 30, 0, 0, 7200, true}},
        {"Europe/Berlin", Utc(2026, 10, 25, 1, 30), {2026, 10, 25, 2, 30, 0, 0, 3600, false}},
        // Before 1970 the sub-second part still counts forward from the second.
        {"UTC", SystemTime{} - milliseconds{750}, {1969, 12, 31, 23, 59, 59, 250000, 0, false}},
        {"America/New_York",
         Utc(1969, 7, 20, 20, 17, 40),
         {1969, 7, 20, 16, 17, 40, 0, -14400, true}},
    };
    for (const LocalTimeCase& c : cases) {
        if (!std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / c.zone)) {
            GTEST_SKIP() << "no time zone data for " << c.zone << " (install tzdata)";
        }
    }
    for (const LocalTimeCase& c : cases) {
        TimeZone zone(c.zone);
        EXPECT_EQ(Describe(ToLocalTime(c.instant)), Describe(c.expected)) << c.zone;
    }
}

TEST(FixedClockTest, MovesOnlyWhenTold) {
    FixedClock clock(SystemTime{seconds{100}});
    clock.Advance(1.5);
    EXPECT_EQ(clock.Now(), SystemTime{milliseconds{101500}});
    clock.Advance(-0.5);
    EXPECT_EQ(clock.Now(), SystemTime{seconds{101}});
    // Frame-sized steps add up without drift: tests compare timers to whole seconds.
    for (int frame = 0; frame < 50; ++frame) clock.Advance(0.02);
    EXPECT_EQ(clock.Now(), SystemTime{seconds{102}});
    clock.Set(SystemTime{seconds{7}});
    EXPECT_EQ(clock.Now(), SystemTime{seconds{7}});
}

std::vector<double> MixedDraws(std::uint32_t seed) {
    Random::Seed(seed);
    std::vector<double> draws;
    for (int i = 0; i < 100; ++i) {
        draws.push_back(Random::Range(0, 1000));
        draws.push_back(Random::Range(-1.0f, 1.0f));
        draws.push_back(Random::value());
    }
    return draws;
}

TEST(RandomTest, ASeedReplaysTheSameRun) {
    EXPECT_EQ(MixedDraws(42), MixedDraws(42));
    EXPECT_NE(MixedDraws(42), MixedDraws(43));
}

// Pinned so that a change of mapping, or a standard distribution slipping in,
// shows up here rather than as a replay that no longer matches.
TEST(RandomTest, TheSequenceOfASeedIsFixed) {
    Random::Seed(1);
    std::vector<int> ints;
    ints.reserve(6);
    for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{41, 99, 72, 93, 0, 12}));
    EXPECT_EQ(Random::Range(10.0f, 20.0f), 13.0233259f);
}

struct ClosedCase {
    std::uint32_t draw;
    float min;
    float max;
    float expected;
};

TEST(RandomTest, TheFloatRangeIsClosed) {
    constexpr std::uint32_t kLast = std::numeric_limits<std::uint32_t>::max();
    constexpr float kHuge = std::numeric_limits<float>::max();
    const ClosedCase cases[] = {
        {0, 2.0f, 5.0f, 2.0f},
        {kLast, 2.0f, 5.0f, 5.0f},
        {kLast / 2 + 1, 0.0f, 1.0f, 0.5f},
        // In float arithmetic these overshoot max, or overflow.
        {kLast, -1.7f, 0.1f, 0.1f},
        {kLast, -kHuge, kHuge, kHuge},
        {0, -kHuge, kHuge, -kHuge},
        // Empty and inverted ranges give min.
        {kLast, 3.0f, 3.0f, 3.0f},
        {kLast, 5.0f, 1.0f, 5.0f},
    };
    for (const ClosedCase& c : cases) {
        EXPECT_EQ(RandomMapping::Closed(c.draw, c.min, c.max), c.expected)
            << c.draw << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST(RandomTest, IntRangesStayInsideAndReachBothEnds) {
    Random::Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int draw = Random::Range(-2, 3);
        ASSERT_GE(draw, -2);
        ASSERT_LT(draw, 3);
        seen.insert(draw);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(3, 1), 3);
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(kLowest, kHighest), kHighest);
}

// A span of 3 * 2^30: plain modulo would give the lowest third half of all draws.
TEST(RandomTest, IntRangesHaveNoModuloBias) {
    Random::Seed(5);
    constexpr int kDraws = 30000;
    constexpr int kLowest = std::numeric_limits<int>::min();
    int lowThird = 0;
    for (int i = 0; i < kDraws; ++i) lowThird += Random::Range(kLowest, 1 << 30) < -(1 << 30);
    EXPECT_NEAR(lowThird / static_cast<double>(kDraws), 1.0 / 3.0, 0.02);
}

}  // namespace
