/*
 * Computes a table-driven CRC-32 over three length-prefixed texts. C++ callers use Of directly,
 * and the SQL function passes its arguments through the same Of, so both sides agree. Register
 * works per connection and has to precede any statement there that names row_check.
 */
#include "engine/store/row_check.h"

#include <sqlite3.h>

#include <array>
#include <cstddef>

namespace RowCheck {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // The low bit leaves first: n = 128 shifts down to 1 in seven rounds, and the eighth makes
        // entry 128 equal 0xedb88320.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

// Runs the CRC register (kept inverted between calls) over `bytes`.
std::uint32_t Feed(std::uint32_t crc, const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

std::uint32_t FeedPart(std::uint32_t crc, std::string_view part) {
    const auto size = static_cast<std::uint32_t>(part.size());
    // Lowest byte first on any machine: "ab" enters as 2, 0, 0, 0, 'a', 'b'.
    const unsigned char length[4] = {
        static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
        static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
    crc = Feed(crc, length, sizeof length);
    return Feed(crc, reinterpret_cast<const unsigned char*>(part.data()), part.size());
}

std::string_view TextOf(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // Asked after the text, since that call may convert the value and change its byte count; an
    // integer 42 becomes "42", and NULL ends up as an empty view.
    const int bytes = sqlite3_value_bytes(value);
    return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

void RowCheckFunction(sqlite3_context* context, int count, sqlite3_value** arguments) {
    if (count != 3) {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view key = TextOf(arguments[0]);
    const std::string_view kind = TextOf(arguments[1]);
    const std::string_view value = TextOf(arguments[2]);
    // 64 bits keep a check value above 0x7fffffff positive in SQL.
    sqlite3_result_int64(context, Of(key, kind, value));
}

}  // namespace

std::uint32_t Of(std::string_view key, std::string_view kind, std::string_view value) {
    std::uint32_t crc = 0xffffffffu;
    crc = FeedPart(crc, key);
    crc = FeedPart(crc, kind);
    crc = FeedPart(crc, value);
    return crc ^ 0xffffffffu;
}

bool Register(sqlite3* db) {
    return sqlite3_create_function(db, "row_check", 3,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   RowCheckFunction, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace RowCheck
