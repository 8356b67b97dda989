#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// A duration as a clock shows it: "6:42", or "1:02:05" from an hour on.
// Seconds are rounded up, so a running operation never shows 0:00 while it runs.
inline std::string DurationText(float seconds) {
    const long whole = seconds > 0.0f ? static_cast<long>(std::ceil(seconds)) : 0L;
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    }
    return text;
}
