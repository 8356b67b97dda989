#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;

// Each row of the progress store carries a check value: CRC-32 (zlib's
// polynomial) over its key, the kind of its value and the value as text.
// SQLite's own checks see the structure of a file, not what it holds: a bit
// flipped inside a stored number or text passes them, and the game would read
// a changed balance or a broken name without a word. Each part enters the
// check with its length first, so no two rows share one sequence of bytes.
namespace RowCheck {

// The check value of a row whose value is `value`'s decimal text (an integer)
// or the text itself; `kind` is SQLite's name for it, "integer" or "text".
std::uint32_t Of(std::string_view key, std::string_view kind, std::string_view value);

// Registers row_check(key, kind, value) on `db`, the same value computed by
// SQL, for the check of a whole file and for giving an older file its values.
bool Register(sqlite3* db);

}  // namespace RowCheck
