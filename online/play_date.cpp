/*
 * Converts between an instant and fixed-width text whose fields sit at constant offsets. Format
 * splits the instant through ToLocalTime and prints the fields; Parse checks length, separators,
 * digits and ranges in turn, then rebuilds the instant from them.
 */
#include "online/play_date.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace {

// "YYYY-MM-DDTHH:MM:SS+HH:MM"
constexpr std::size_t kLength = 25;

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    const char* begin = text.data() + at;
    const auto [end, error] = std::from_chars(begin, begin + count, value);
    // from_chars takes a leading minus and stops quietly at a non-digit, so both the sign test and
    // the end test are needed: "-5" and "5:" each fail as two-digit fields.
    return error == std::errc() && end == begin + count && text[at] != '-' && text[at] != '+';
}

}  // namespace

namespace PlayDate {

std::string Format(SystemTime instant) {
    const LocalTime local = ToLocalTime(instant);
    const int offsetMinutes = local.utcOffsetSeconds / 60;
    // The sign is printed separately because division and remainder would both carry it: -210
    // minutes gives "-03:30".
    const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.year,
                  local.month, local.day, local.hour, local.minute, local.second,
                  offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return text;
}

std::optional<SystemTime> Parse(std::string_view text) {
    // Must come first: the fixed indexes below rely on 25 characters being there.
    if (text.size() != kLength) return std::nullopt;
    for (const auto& [at, sign] :
         {std::pair{4, '-'}, {7, '-'}, {10, 'T'}, {13, ':'}, {16, ':'}, {22, ':'}}) {
        if (text[static_cast<std::size_t>(at)] != sign) return std::nullopt;
    }
    if (text[19] != '+' && text[19] != '-') return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offH = 0, offM = 0;
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) ||
        !Digits(text, 17, 2, second) || !Digits(text, 20, 2, offH) || !Digits(text, 23, 2, offM)) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                              std::chrono::day{unsigned(day)}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59 || offH > 18 || offM > 59) {
        return std::nullopt;
    }
    // The sign covers hours and minutes together. Subtracting the offset gives UTC: 13:00 at
    // +01:00 becomes 12:00.
    const minutes offset{(text[19] == '-' ? -1 : 1) * (offH * 60 + offM)};
    const auto local = sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
    return time_point_cast<SystemTime::duration>(local - offset);
}

}  // namespace PlayDate
