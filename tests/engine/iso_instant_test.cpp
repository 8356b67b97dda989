/*
 * Feeds a table of date texts to ParseIsoInstant and compares each result, as microseconds since
 * the Unix epoch, with the expected count or with no value at all.
 */
#include "engine/core/iso_instant.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string_view>

namespace {

struct Case {
    std::string_view text;
    std::optional<long long> unixMicroseconds;
};

TEST(IsoInstantTest, ReadsTheFormsTheToolsAccept) {
    // 14:00 at +02:00 is 12:00 UTC, so that row shares the first row's count; a text without a
    // zone is read as UTC.
    const Case cases[] = {
        {"2026-03-01T12:00:00Z", 1772366400LL * 1000000},
        {"2026-03-01 12:00:00", 1772366400LL * 1000000},
        {"2026-03-01T14:00:00+02:00", 1772366400LL * 1000000},
        {"2026-03-01T12:00:00.25Z", 1772366400LL * 1000000 + 250000},
        {"1969-12-31T23:59:59Z", -1000000},
        {"2026-02-30T12:00:00Z", std::nullopt},
        {"2026-03-01T24:00:00Z", std::nullopt},
        {"2026-03-01", std::nullopt},
        {"2026-03-01T12:00:00Zjunk", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseIsoInstant(c.text);
        // Ends the test on a mismatch, so the dereference below never meets an empty expectation.
        ASSERT_EQ(parsed.has_value(), c.unixMicroseconds.has_value()) << c.text;
        if (parsed) {
            const auto micros =
                std::chrono::duration_cast<std::chrono::microseconds>(parsed->time_since_epoch());
            EXPECT_EQ(micros.count(), *c.unixMicroseconds) << c.text;
        }
    }
}

}  // namespace
