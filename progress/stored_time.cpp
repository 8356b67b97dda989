/*
 * Converts between clock instants, 100-ns tick counts since year 1 and the decimal text kept in
 * the store. A write runs from FromInstant to ToChars, which packs the kind into the bits above
 * the ticks; Load fetches the text and Parse unpacks it. The kind then decides how the ticks are
 * read: SecondsUntil and ToLocal treat UTC and local points as instants, and an unspecified point
 * as a bare wall reading. Damaged input ends as tick 0 instead of an error.
 */
#include "progress/stored_time.h"

#include "platform/log.h"
#include "platform/prefs.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, StoredTime::kTicksPerSecond>>;

// Even kMaxTicks, about 3.16e18, stays below this bit (about 4.61e18), so a valid tick count never
// touches the kind bits.
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kTickMask = kUtcBit - 1;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kUnixEpochDays = StoredTime::kUnixEpochTicks / StoredTime::kTicksPerDay;

// Floored, so an instant a few nanoseconds past a tick belongs to that tick.
std::int64_t UtcTicks(SystemTime instant) {
    // Rounding towards zero instead would push instants before 1970 up to the following tick.
    return std::chrono::floor<Ticks>(instant.time_since_epoch()).count() +
           StoredTime::kUnixEpochTicks;
}

// The clock's own duration covers only a few centuries around 1970.
std::optional<SystemTime> ToInstant(std::int64_t utcTicks) {
    // The clock's range in whole ticks, rounded down, so that converting any accepted count back
    // to the clock's finer unit cannot overflow.
    const std::int64_t limit =
        std::chrono::duration_cast<Ticks>(SystemTime::duration::max()).count();
    const std::int64_t sinceEpoch = utcTicks - StoredTime::kUnixEpochTicks;
    if (sinceEpoch > limit || sinceEpoch < -limit) return std::nullopt;
    return SystemTime{std::chrono::duration_cast<SystemTime::duration>(Ticks{sinceEpoch})};
}

// The calendar reading of a tick count taken as is, with no zone applied.
LocalTime WallReading(std::int64_t ticks) {
    using namespace std::chrono;
    // Tick 0 gives day 0 minus kUnixEpochDays, which is 0001-01-01. Ticks must not be negative
    // here: division and remainder would then round towards zero and split the day wrongly.
    const year_month_day date{sys_days{days{ticks / StoredTime::kTicksPerDay - kUnixEpochDays}}};
    const std::int64_t inDay = ticks % StoredTime::kTicksPerDay;
    const std::int64_t second = inDay / StoredTime::kTicksPerSecond;
    LocalTime reading;
    reading.year = static_cast<int>(date.year());
    reading.month = static_cast<int>(static_cast<unsigned>(date.month()));
    reading.day = static_cast<int>(static_cast<unsigned>(date.day()));
    reading.hour = static_cast<int>(second / 3600);
    reading.minute = static_cast<int>(second / 60 % 60);
    reading.second = static_cast<int>(second % 60);
    // Ten ticks make a microsecond; the last 100-ns digit is dropped.
    reading.microsecond = static_cast<int>(inDay % StoredTime::kTicksPerSecond / 10);
    return reading;
}

const char* KindName(StoredTime::Kind kind) {
    switch (kind) {
        case StoredTime::Kind::Unspecified:
            return "no zone";
        case StoredTime::Kind::Utc:
            return "stored as UTC";
        case StoredTime::Kind::Local:
            return "stored as local";
    }
    return "?";
}

}  // namespace

// The ticks stay in UTC although the kind says local; ToLocal applies the zone when the point is
// read.
StoredTime StoredTime::FromInstant(SystemTime instant) {
    return StoredTime(Kind::Local, UtcTicks(instant));
}

std::optional<StoredTime> StoredTime::Parse(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12x" fails, as do a leading space or plus sign and a
    // number beyond 64 bits.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;

    const auto bits = static_cast<std::uint64_t>(value);
    const auto ticks = static_cast<std::int64_t>(bits & kTickMask);
    // For example, "-1" has every bit set: its low 62 bits exceed kMaxTicks, so it is refused.
    if (ticks > kMaxTicks) return std::nullopt;
    // Tested before the UTC bit, so a value with both bits set reads as local.
    if (bits & kLocalBit) return StoredTime(Kind::Local, ticks);
    if (bits & kUtcBit) return StoredTime(Kind::Utc, ticks);
    return StoredTime(Kind::Unspecified, ticks);
}

StoredTime StoredTime::Load(std::string_view key) {
    const Prefs& prefs = Prefs::Current();
    // Checked first, because a number stored as an integer is damage even if its digits would
    // parse as a time.
    if (const auto number = prefs.FindInt(key)) {
        Log::Warning("Damaged stored time under \"", key, "\" read as expired: the integer ",
                     *number, " where a time is kept as text");
        return {};
    }
    // The "0" default sends an absent key through Parse like any other text, giving tick 0 with no
    // warning.
    const std::string text = prefs.GetString(key, "0");
    if (auto point = Parse(text); point && point->ticks() < kFirstImplausibleTicks) return *point;
    Log::Warning("Damaged stored time under \"", key, "\" read as expired: \"", text, "\"");
    return {};
}

StoredTime::Text StoredTime::ToChars() const {
    std::uint64_t bits = static_cast<std::uint64_t>(ticks_);
    if (kind_ == Kind::Local) bits |= kLocalBit;
    if (kind_ == Kind::Utc) bits |= kUtcBit;
    Text text;
    char* const begin = text.chars_.data();
    // Cannot fail: the longest 64-bit value takes 20 characters and the buffer holds 24. The 1970
    // epoch as a local point comes out as "-8602016068854775808".
    const auto written =
        std::to_chars(begin, begin + text.chars_.size(), static_cast<std::int64_t>(bits));
    text.size_ = static_cast<std::size_t>(written.ptr - begin);
    return text;
}

// Quotient and remainder share the sign of the elapsed ticks, so negative spans add up too:
// -15,000,000 ticks give -1 and -0.5, hence -1.5 seconds.
double StoredTime::SecondsUntil(SystemTime now) const {
    // Both sides lie in 0..kMaxTicks, so the difference cannot overflow.
    std::int64_t elapsed = UtcTicks(now) - ticks_;
    if (kind_ == Kind::Unspecified) {
        // A zone-less point is compared with the wall clock as the player reads it.
        elapsed += std::int64_t{ToLocalTime(now).utcOffsetSeconds} * kTicksPerSecond;
    }
    // Whole seconds apart from the fraction: a double holds neither exactly at
    // this size if they are joined first.
    return static_cast<double>(elapsed / kTicksPerSecond) +
           static_cast<double>(elapsed % kTicksPerSecond) / kTicksPerSecond;
}

LocalTime StoredTime::ToLocal() const {
    if (kind_ != Kind::Unspecified) {
        if (auto instant = ToInstant(ticks_)) return ToLocalTime(*instant);
    }
    return WallReading(ticks_);
}

std::string StoredTime::Describe() const {
    const LocalTime local = ToLocal();
    std::ostringstream text;
    // The width applies to one output only and is set again for each field, while the fill
    // character persists. The offset's sign is written apart from its digits, so -5400 seconds
    // prints as "-01:30".
    text << std::setfill('0') << std::setw(4) << local.year << '-' << std::setw(2) << local.month
         << '-' << std::setw(2) << local.day << ' ' << std::setw(2) << local.hour << ':'
         << std::setw(2) << local.minute << ':' << std::setw(2) << local.second << '.'
         << std::setw(6) << local.microsecond << " (" << KindName(kind_) << ", UTC"
         << (local.utcOffsetSeconds < 0 ? '-' : '+') << std::setw(2)
         << std::abs(local.utcOffsetSeconds) / 3600 << ':' << std::setw(2)
         << std::abs(local.utcOffsetSeconds) / 60 % 60 << (local.daylightSaving ? ", DST" : "")
         << ')';
    return text.str();
}
