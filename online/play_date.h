#pragma once

#include "platform/device.h"

#include <optional>
#include <string>
#include <string_view>

// The text form of "PlayDate": the local date and time with its offset from
// UTC, ISO 8601 to the second ("2026-03-01T13:00:00+01:00"). It reads the
// same whatever the device's locale, and the offset makes it one instant even
// after a change of time zone or of daylight saving.
namespace PlayDate {

std::string Format(SystemTime instant);
// Nothing unless `text` has exactly that form and names a real date.
std::optional<SystemTime> Parse(std::string_view text);

}  // namespace PlayDate
