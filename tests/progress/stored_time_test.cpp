/*
 * Checks how a moment is turned into the decimal text kept in the store, how that text is read
 * back, and how the seconds since then are computed. The text is a 64-bit number: the low 62 bits
 * count 100-ns ticks since year 1 and the top two give the kind. Tests either use StoredTime
 * directly or write and read through GlobalFunctions, with the engine's clock set to chosen
 * instants. The time zone is process-wide state, switched by a scoped helper and restored in
 * reverse order. Text that cannot be used must give one warning and the same result as a missing
 * key.
 */
#include "progress/stored_time.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/global_functions.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;

// Builds a UTC instant from calendar fields, independent of the TZ setting, so the same case can
// be run in several zones.
SystemTime Utc(int y, unsigned mo, unsigned d, int h, int mi, int s = 0) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// The stored text of a UTC instant given in whole seconds since 1970, worked out
// independently of the code under test: ticks since year 1, local-kind bit set.
std::string LocalKindText(std::int64_t unixSeconds) {
    // The constant is the number of ticks from year 1 to 1970, which keeps the sum positive even
    // for the -86400 case.
    const auto ticks = static_cast<std::uint64_t>(unixSeconds * 10'000'000 + 621355968000000000);
    // Setting bit 63 makes the signed value negative: for 0 seconds the text is 621355968000000000
    // - 2^63 = -8602016068854775808.
    return std::to_string(static_cast<std::int64_t>(ticks | std::uint64_t{1} << 63));
}

// Switches the process to another time zone and back.
class ScopedTimeZone {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // tzset call makes the C library take up the new zone.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // A variable that was not set before is removed, not set to empty, since the two can mean
    // different zones.
    ~ScopedTimeZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore the zone a second time, at the wrong moment.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved_;
};

// Covers no daylight saving, both hemispheres, and a change of half an hour instead of a full one.
const char* const kZones[] = {"UTC", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe"};

struct StoredTimeTest : ::testing::Test {
    TestEngine engine;
    // Pins UTC as the base for each test, so results do not depend on the machine; tests nest
    // other zones inside it.
    ScopedTimeZone zone{"UTC"};

    // Sets the clock to both instants outright, so reading may come before writing. The key is
    // overwritten on each call, so no cleanup is needed between cases.
    float ElapsedAt(SystemTime written, SystemTime read) {
        engine.clock().Set(written);
        GlobalFunctions::SetLastTime("Probe");
        engine.clock().Set(read);
        return GlobalFunctions::GetRemainingTime("Probe");
    }
};

TEST_F(StoredTimeTest, EncodesTheLocalKindDigitForDigit) {
    // The default start is 2026-03-01 12:00 UTC, which is 639079632000000000 ticks; less 2^63 that
    // gives the text expected here.
    EXPECT_EQ(StoredTime::FromInstant(TestEngine::DefaultStart()).ToText(), "-8584292404854775808");

    // The samples include the epoch itself, a day before it, and 1792888200, which is 2026-10-25
    // 00:30 UTC and falls in Berlin's repeated hour.
    for (const std::int64_t unixSeconds : {0LL, 1LL, 1792888200LL, 4102444800LL, -86400LL}) {
        EXPECT_EQ(StoredTime::FromInstant(SystemTime{seconds{unixSeconds}}).ToText(),
                  LocalKindText(unixSeconds))
            << unixSeconds;
    }
    // 100-ns ticks are kept; anything finer is floored.
    const SystemTime fine = TestEngine::DefaultStart() + nanoseconds{1'234'567'890};
    // 1234567890 ns are 12345678.9 ticks; 12345678 are added to the text above and the rest is
    // dropped.
    EXPECT_EQ(StoredTime::FromInstant(fine).ToText(), "-8584292404842430130");
}

TEST_F(StoredTimeTest, WhatIsWrittenReadsBackAsTheSameInstant) {
    // A quarter second is a whole number of ticks, so nothing is floored and the difference can be
    // compared with exactly 0.
    const SystemTime now = TestEngine::DefaultStart() + milliseconds{250};
    const StoredTime written = StoredTime::FromInstant(now);
    const auto read = StoredTime::Parse(written.ToText());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind(), StoredTime::Kind::Local);
    EXPECT_EQ(read->ticks(), written.ticks());
    EXPECT_EQ(read->SecondsUntil(now), 0.0);

    GlobalFunctions::SetLastTime("Probe");
    // The minus sign shows that the local-kind bit was stored.
    EXPECT_EQ(engine.prefs().GetString("Probe").front(), '-');
    EXPECT_EQ(GlobalFunctions::GetRemainingTime("Probe"), 0.0f);
}

TEST_F(StoredTimeTest, TheTopTwoBitsGiveTheKind) {
    const struct {
        const char* text;
        StoredTime::Kind kind;
        std::int64_t ticks;
    } cases[] = {
        {"0", StoredTime::Kind::Unspecified, 0},
        {"3155378975999999999", StoredTime::Kind::Unspecified, StoredTime::kMaxTicks},
        {"4611686018427387904", StoredTime::Kind::Utc, 0},  // bit 62
        {"4611686018427387909", StoredTime::Kind::Utc, 5},
        {"-9223372036854775808", StoredTime::Kind::Local, 0},  // bit 63
        {"-4611686018427387899", StoredTime::Kind::Local, 5},  // both bits
        {"-6067993060854775809", StoredTime::Kind::Local, StoredTime::kMaxTicks},
    };
    // The kind bits must be stripped from the ticks: 2^62 + 5 is UTC with 5 ticks. Bit 63 alone
    // and both bits together read as local.
    for (const auto& c : cases) {
        const auto point = StoredTime::Parse(c.text);
        ASSERT_TRUE(point) << c.text;
        EXPECT_EQ(point->kind(), c.kind) << c.text;
        EXPECT_EQ(point->ticks(), c.ticks) << c.text;
    }
}

TEST_F(StoredTimeTest, AnAbsentKeyCountsFromYearOneOnTheWallClock) {
    // 2026-03-01 12:00 as a wall time is 63907963200 s after 0001-01-01 00:00.
    EXPECT_EQ(GlobalFunctions::GetRemainingTime("Never"), 63907963200.0f);
    {
        ScopedTimeZone berlin("Europe/Berlin");  // 13:00 on the wall in March
        // The absent time has no zone, so it is compared with the wall time and Berlin's offset
        // adds 3600 s. A float of this size moves in steps of 4096 s, yet the two expected values
        // still round to different floats.
        EXPECT_EQ(GlobalFunctions::GetRemainingTime("Never"), 63907966800.0f);
    }
    EXPECT_NEAR(GlobalFunctions::GetRemainingFishingTime(), 6.4e10f, 1.0e9f);
}

TEST_F(StoredTimeTest, ElapsedTimeIsTheSameInEveryZoneAcrossDaylightSavingChanges) {
    const struct {
        const char* what;
        SystemTime written;
        SystemTime read;
        float expected;
    } cases[] = {
        // Berlin's autumn hour: 00:30 UTC and 01:30 UTC are both 02:30 on the wall.
        {"into Berlin's repeated hour", Utc(2026, 10, 25, 0, 30), Utc(2026, 10, 25, 1, 30),
         3600.0f},
        {"30 min before Berlin's change, read 2 h later", Utc(2026, 10, 25, 0, 30),
         Utc(2026, 10, 25, 2, 30), 7200.0f},
        {"over Berlin's spring gap", Utc(2026, 3, 29, 0, 30), Utc(2026, 3, 29, 1, 30), 3600.0f},
        {"New York's repeated hour", Utc(2026, 11, 1, 5, 30), Utc(2026, 11, 1, 6, 30), 3600.0f},
        {"Lord Howe's half-hour change", Utc(2026, 4, 4, 14, 45), Utc(2026, 4, 4, 15, 15), 1800.0f},
        {"clock set back", Utc(2026, 10, 25, 1, 30), Utc(2026, 10, 25, 0, 50), -2400.0f},
        {"a year", Utc(2026, 1, 1, 0, 0), Utc(2027, 1, 1, 0, 0), 31536000.0f},
    };
    // Every case runs in every zone. Subtracting wall times would fail here: in Berlin the first
    // case would give 0 instead of 3600, and the spring case 7200.
    for (const char* zoneName : kZones) {
        ScopedTimeZone scoped(zoneName);
        for (const auto& c : cases) {
            EXPECT_EQ(ElapsedAt(c.written, c.read), c.expected) << c.what << " in " << zoneName;
        }
    }
}

TEST_F(StoredTimeTest, ReadingConvertsToTheDevicesCurrentZone) {
    // Both points are made while the zone is UTC and converted later under another one, so the
    // zone in force at the ToLocal call decides.
    const StoredTime summer = StoredTime::FromInstant(Utc(2026, 10, 25, 0, 30));
    const StoredTime winter = StoredTime::FromInstant(Utc(2026, 10, 25, 1, 30));
    {
        ScopedTimeZone berlin("Europe/Berlin");
        const LocalTime first = summer.ToLocal();
        const LocalTime second = winter.ToLocal();
        EXPECT_EQ(first.hour, 2);
        EXPECT_EQ(first.minute, 30);
        // The wall time is 02:30 for both points, so the daylight-saving flag and the offset are
        // what tells them apart.
        EXPECT_TRUE(first.daylightSaving);
        EXPECT_EQ(first.utcOffsetSeconds, 7200);
        EXPECT_EQ(second.hour, 2);
        EXPECT_EQ(second.minute, 30);
        EXPECT_FALSE(second.daylightSaving);
        EXPECT_EQ(second.utcOffsetSeconds, 3600);
    }
    {
        // Lord Howe moves its clocks by half an hour: both points read 01:45.
        ScopedTimeZone lordHowe("Australia/Lord_Howe");
        // 14:45 plus 11 h and 15:15 plus 10.5 h both land on 01:45, which is minute 105 of the
        // day.
        const LocalTime before = StoredTime::FromInstant(Utc(2026, 4, 4, 14, 45)).ToLocal();
        const LocalTime after = StoredTime::FromInstant(Utc(2026, 4, 4, 15, 15)).ToLocal();
        EXPECT_EQ(before.utcOffsetSeconds, 39600);
        EXPECT_EQ(after.utcOffsetSeconds, 37800);
        EXPECT_EQ(before.hour * 60 + before.minute, 105);
        EXPECT_EQ(after.hour * 60 + after.minute, 105);
    }
    // A zone-less point is taken as is, whatever the zone.
    ScopedTimeZone newYork("America/New_York");
    // Applying New York's offset would move this point back before year 1 and change the hour.
    const LocalTime yearOne = StoredTime().ToLocal();
    EXPECT_EQ(yearOne.year, 1);
    EXPECT_EQ(yearOne.hour, 0);
}

TEST_F(StoredTimeTest, ZonedPointsBeyondTheClocksRangeStillGiveAnElapsedTime) {
    // Local kind, tick 0: year 1 as a UTC instant, far outside what the clock holds.
    engine.prefs().SetString("Ancient", "-9223372036854775808");
    LogCapture log;
    {
        ScopedTimeZone berlin("Europe/Berlin");
        // Unlike an absent key, this point is a real instant, so Berlin's hour is not added.
        EXPECT_EQ(GlobalFunctions::GetRemainingTime("Ancient"), 63907963200.0f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // The inner scope has ended, so this conversion runs in UTC and stays in year 1.
    EXPECT_EQ(StoredTime::Parse("-9223372036854775808")->ToLocal().year, 1);
}

TEST_F(StoredTimeTest, DamagedValuesWarnAndReadAsExpired) {
    // The clock stands still during the test, so this value can be compared exactly with the later
    // reads.
    const float expired = GlobalFunctions::GetRemainingTime("Never");
    const char* const damaged[] = {
        "", "abc", "12x", " -8584292404854775808", "+5", "1.5", "-",
        "9223372036854775808",   // one past the largest 64-bit value
        "-9223372036854775809",  // one below the smallest
        "99999999999999999999999",
        "3155378976000000000",  // one tick past 9999-12-31 23:59:59.9999999
        "4611686018427387903",  // unspecified kind, all 62 tick bits set
        "-1",                   // both kind bits and every tick bit set
        // Representable, but a timer armed that far ahead would never fire again.
        "-6383246788854775808",  // local kind, 9001-01-01 00:00:00
        "2840125248000000000",   // no zone, 9001-01-01 00:00:00
    };
    for (const char* text : damaged) {
        engine.prefs().SetString("LastSpotTime", text);
        // A new capture for each text keeps the count of one warning per read.
        LogCapture log;
        EXPECT_EQ(GlobalFunctions::GetRemainingNewSpotTime(), expired) << '"' << text << '"';
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"LastSpotTime\"")) << '"' << text << '"';
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

TEST_F(StoredTimeTest, TheLastMomentBeforeTheYear9001IsStillATime) {
    // This is 10000000 ticks, one second, below the first local value refused in the test above.
    engine.prefs().SetString("LastSpotTime", "-6383246788864775808");  // 9000-12-31 23:59:59
    LogCapture log;
    // A time in the future gives negative elapsed seconds and is not treated as damaged.
    EXPECT_LT(GlobalFunctions::GetRemainingNewSpotTime(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(StoredTimeTest, ATimeStoredAsAnIntegerWarnsAndReadsAsExpired) {
    const float expired = GlobalFunctions::GetRemainingTime("Never");
    // The key exists but holds an integer, so it must take the warning path and not pass silently
    // as absent.
    engine.prefs().SetInt("LastSpotTime", 5);
    LogCapture log;
    EXPECT_EQ(GlobalFunctions::GetRemainingNewSpotTime(), expired);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"LastSpotTime\""));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(StoredTimeTest, ReadingTracesThePointAndTheElapsedSeconds) {
    GlobalFunctions::SetLastFishingTime();
    engine.AdvanceWallClock(12.0);
    // The capture begins after the stamp is written, so the two debug lines counted are those of
    // the read alone.
    LogCapture log;
    GlobalFunctions::GetRemainingFishingTime();
    EXPECT_EQ(log.Count(LogLevel::Debug), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "2026-03-01 12:00:00"));
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "LastFishingTime"));
}

}  // namespace
