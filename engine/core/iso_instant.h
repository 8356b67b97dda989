#pragma once

#include "platform/device.h"

#include <optional>
#include <string_view>

// Reads an ISO-8601 instant such as "2026-03-01T12:00:00Z",
// "2026-03-01T12:00:00.250+02:00" or "2026-03-01 12:00:00" (no zone: UTC).
// Returns nothing for any other text or an impossible date.
std::optional<SystemTime> ParseIsoInstant(std::string_view text);
