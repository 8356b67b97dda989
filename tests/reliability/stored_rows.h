#pragma once

#include "tests/support/raw_sqlite.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

// Every row of a progress store as the harnesses compare them: key -> "int 5"
// or "text Funds". Read from a copy, so reading cannot change what the next
// run finds. A store without its table (a first start killed before it made
// one) or without a file reads as empty, as the game takes it.
inline std::map<std::string, std::string> ReadStoredRows(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> rows;
    if (!fs::exists(file)) return rows;
    ScratchFolder copy("ovela-kill-read");
    for (const char* suffix : {"", "-wal"}) {
        if (fs::exists(file.string() + suffix))
            fs::copy_file(file.string() + suffix, copy.path().string() + "/p.sqlite" + suffix);
    }
    const fs::path copied = copy.path() / "p.sqlite";
    {
        RawSqlite raw(copied);
        EXPECT_EQ(raw.Query("PRAGMA integrity_check"), "ok");
        if (raw.Query("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'") == "0")
            return rows;
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(copied.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        const auto text = [&](int column) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, column));
            return std::string(bytes ? bytes : "", sqlite3_column_bytes(select, column));
        };
        rows[text(0)] = (text(1) == "integer" ? "int " : "text ") + text(2);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}
