#pragma once

#include "engine/services/games_service_boards.h"
#include "engine/services/games_service_memory_boards.h"
#include "engine/store/sqlite_file.h"
#include "engine/store/write_failure_log.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

// Boards kept in a SQLite file (WAL journal, synchronous=NORMAL) beside the
// progress store. Every row is read into memory when the file opens; each
// report is one autocommitted upsert that keeps the higher score, in the file
// before the call returns.
class SqliteGamesServiceBoards final : public GamesServiceBoards {
public:
    static constexpr int kSchemaVersion = 1;  // kept in PRAGMA user_version

    // The boards in `file`, created with its folders if absent; nothing, with
    // the reason logged as an error, when the file cannot be used. A file that
    // is damaged, foreign or from a newer build is left as it was.
    static std::unique_ptr<SqliteGamesServiceBoards> Open(const std::filesystem::path& file);

    ~SqliteGamesServiceBoards() override;
    SqliteGamesServiceBoards(const SqliteGamesServiceBoards&) = delete;
    SqliteGamesServiceBoards& operator=(const SqliteGamesServiceBoards&) = delete;

    bool Report(std::string_view board, std::int64_t score) override;
    std::vector<GamesService::BoardScore> Boards() const override { return rows_.Boards(); }
    void Settle() override;

private:
    using Database = SqliteDatabase;
    using Statement = SqliteStatement;

    SqliteGamesServiceBoards(std::filesystem::path file, Database db, Statement upsert);

    std::filesystem::path file_;
    Database db_;  // declared before the statement so the statement is finalised first
    Statement upsert_;
    MemoryGamesServiceBoards rows_;  // what every read is served from
    WriteFailureLog failures_;
};

// The boards in `file`, or boards in memory (with the reason logged as an
// error) when the file cannot be used. Never null, never throws.
std::unique_ptr<GamesServiceBoards> OpenGamesServiceBoards(const std::filesystem::path& file);
