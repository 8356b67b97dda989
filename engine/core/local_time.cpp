#include "platform/device.h"
#include "platform/log.h"

#include <chrono>
#include <ctime>

LocalTime ToLocalTime(SystemTime instant) {
    using namespace std::chrono;
    // Floor, not truncation: 1969-12-31 23:59:59.250 is second -1 plus 250 ms,
    // where truncation would give second 0 minus 750 ms.
    const auto sinceEpoch = instant.time_since_epoch();
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    const auto fraction = duration_cast<microseconds>(sinceEpoch - wholeSeconds);

    // glibc's localtime_r keeps the zone it read first; tzset makes it look at
    // TZ again, so a player (or a test) changing zones is honoured.
    tzset();
    const std::time_t epochSeconds = static_cast<std::time_t>(wholeSeconds.count());
    std::tm fields{};
    if (!localtime_r(&epochSeconds, &fields)) {
        Log::Error("The local time of ", epochSeconds, " s since 1970 cannot be computed.");
        return {};
    }
    LocalTime local;
    local.year = fields.tm_year + 1900;
    local.month = fields.tm_mon + 1;
    local.day = fields.tm_mday;
    local.hour = fields.tm_hour;
    local.minute = fields.tm_min;
    local.second = fields.tm_sec;
    local.microsecond = static_cast<int>(fraction.count());
    local.utcOffsetSeconds = static_cast<int>(fields.tm_gmtoff);
    local.daylightSaving = fields.tm_isdst > 0;
    return local;
}
