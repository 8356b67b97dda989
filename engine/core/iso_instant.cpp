/*
 * Turns ISO-8601 text into a UTC instant in one pass from left to right. The helpers share the
 * cursor `at`, which moves only past text they accept, and the first mismatch ends the parse with
 * nullopt. Ranges are checked once the whole text has been read, and the zone offset is applied
 * last.
 */
#include "engine/core/iso_instant.h"

#include <charconv>
#include <chrono>

namespace {

// Reads exactly `digits` decimal digits at `at`, moving past them.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    const char* begin = text.data() + at;
    // from_chars stops at the first character that is no digit, so "3:" read as two digits ends
    // one short and is refused.
    const auto [end, error] = std::from_chars(begin, begin + digits, out);
    if (error != std::errc() || end != begin + digits) return false;
    at += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char wanted) {
    if (at >= text.size() || text[at] != wanted) return false;
    ++at;
    return true;
}

}  // namespace

std::optional<SystemTime> ParseIsoInstant(std::string_view text) {
    using namespace std::chrono;
    std::size_t at = 0;
    int year, month, day, hour, minute, second;
    if (!ReadNumber(text, at, 4, year) || !Expect(text, at, '-') ||
        !ReadNumber(text, at, 2, month) || !Expect(text, at, '-') ||
        !ReadNumber(text, at, 2, day)) {
        return std::nullopt;
    }
    if (at >= text.size() || (text[at] != 'T' && text[at] != ' ')) return std::nullopt;
    ++at;
    if (!ReadNumber(text, at, 2, hour) || !Expect(text, at, ':') ||
        !ReadNumber(text, at, 2, minute) || !Expect(text, at, ':') ||
        !ReadNumber(text, at, 2, second)) {
        return std::nullopt;
    }
    microseconds fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        // The first digit counts tenths of a second in microseconds: ".250" adds 200000, 50000 and
        // 0. From the seventh digit on the scale is 0, so finer digits are accepted but add
        // nothing.
        long long scale = 100000;
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            fraction += microseconds{(text[at] - '0') * scale};
            scale /= 10;
            ++at;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
    }
    seconds offset{0};
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int offsetHours, offsetMinutes;
        if (!ReadNumber(text, at, 2, offsetHours) || !Expect(text, at, ':') ||
            !ReadNumber(text, at, 2, offsetMinutes)) {
            return std::nullopt;
        }
        offset = seconds{sign * (offsetHours * 3600 + offsetMinutes * 60)};
    }
    // Text left over after the zone refuses the whole input.
    if (at != text.size()) return std::nullopt;
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // Second 60 is let through for leap seconds and rolls over in the sum below: 23:59:60 becomes
    // 00:00:00 of the next day.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    const auto local = sys_days{date} + hours{hour} + minutes{minute} + seconds{second} + fraction;
    // A zone ahead of UTC has the later clock, so its offset is subtracted: 12:00:00+02:00 is
    // 10:00:00 UTC.
    return time_point_cast<SystemTime::duration>(local - offset);
}
