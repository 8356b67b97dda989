#pragma once

#include "platform/device.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A point in time as the store keeps it: the decimal text of a signed 64-bit
// value whose low 62 bits count 100-ns ticks since 0001-01-01 00:00:00 and whose
// top two bits give the kind of time. The game writes only the local kind, which
// holds the UTC tick count with the top bit set, so the text is negative. An
// absent key reads as "0": tick 0 of the unspecified kind, a wall time with no
// zone, 0001-01-01 00:00:00.
class StoredTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks at 1970-01-01T00:00:00Z.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // Ticks at 9999-12-31 23:59:59.9999999, the last representable moment.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // Ticks at 9001-01-01 00:00:00. The game only ever stores the present, so
    // a stored point from then on is damage; read as it is, it would arm its
    // timer for millennia and the timer would never fire again.
    static constexpr std::int64_t kFirstImplausibleTicks = 2'840'125'248'000'000'000;

    // Tick 0 of the unspecified kind: what an absent key reads as, long expired.
    StoredTime() = default;

    // `instant` in the form the game stores: the local kind.
    static StoredTime FromInstant(SystemTime instant);
    // Nothing unless `text` is a plain decimal 64-bit integer naming a
    // representable date.
    static std::optional<StoredTime> Parse(std::string_view text);
    // The point stored under `key`. An absent key reads as tick 0; so does a
    // damaged one (not a time, a time past the year 9000, or a number stored
    // as an integer), with a warning, so its timer fires instead of stalling.
    static StoredTime Load(std::string_view key);

    // The decimal text, held in place: a timer's stamp is written while the
    // game plays, and at 20 characters it would not fit a string's own buffer.
    class Text {
    public:
        std::string_view view() const { return {chars_.data(), size_}; }

    private:
        friend class StoredTime;
        std::array<char, 24> chars_{};  // "-9223372036854775808" and room to spare
        std::size_t size_ = 0;
    };
    Text ToChars() const;
    std::string ToText() const { return std::string(ToChars().view()); }
    Kind kind() const { return kind_; }
    // 0..kMaxTicks: UTC for the local and UTC kinds, a zone-less wall time otherwise.
    std::int64_t ticks() const { return ticks_; }

    // Seconds from this point to `now`; negative when the clock was set back.
    // Zoned kinds subtract instants, so a daylight-saving change in between
    // does not add or lose an hour.
    double SecondsUntil(SystemTime now) const;
    // The wall-clock reading in the device's current zone. Zoned points outside
    // the clock's range (before 1678, after 2261) are given in UTC.
    LocalTime ToLocal() const;
    // For trace lines: the local reading and its kind.
    std::string Describe() const;

private:
    StoredTime(Kind kind, std::int64_t ticks) : kind_(kind), ticks_(ticks) {}

    Kind kind_ = Kind::Unspecified;
    std::int64_t ticks_ = 0;
};
