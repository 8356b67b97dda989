// The frames a WAL holds, counted from its bytes, are the frames SQLite itself
// takes when it rebuilds its index: a check that cannot run SQLite's
// checkpoint (no room for it) must judge a WAL the same way.
#include "engine/store/wal_frames.h"

#include "tests/support/raw_sqlite.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A database left with a WAL of `commits` transactions of a page or more each.
void MakeWal(const fs::path& file, int commits) {
    RawSqlite raw(file);
    raw.Exec("PRAGMA journal_mode = WAL");
    raw.Exec("CREATE TABLE t (v)");
    for (int i = 0; i < commits; ++i) raw.Exec("INSERT INTO t VALUES (randomblob(3000))");
    sqlite3_db_config(raw.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// The frames SQLite applies from the WAL, as its passive checkpoint reports
// them, asked on a copy so the WAL under test stays as it is.
long FramesSqliteTakes(const fs::path& file, const ScratchFolder& scratch) {
    const fs::path copy = scratch.path() / "copy.sqlite";
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    fs::copy_file(file.string() + "-wal", copy.string() + "-wal",
                  fs::copy_options::overwrite_existing);
    fs::remove(copy.string() + "-shm");
    RawSqlite raw(copy);
    sqlite3_db_config(raw.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_stmt* checkpoint = nullptr;
    sqlite3_prepare_v2(raw.handle(), "PRAGMA wal_checkpoint(PASSIVE)", -1, &checkpoint, nullptr);
    long frames = -1;
    if (sqlite3_step(checkpoint) == SQLITE_ROW) frames = sqlite3_column_int(checkpoint, 1);
    sqlite3_finalize(checkpoint);
    return frames;
}

TEST(WalFramesTest, CountsTheFramesSqliteTakesFromWholeCutAndDamagedWals) {
    const struct {
        const char* name;
        long cutBytes;      // taken off the end
        long flippedFrame;  // 0: none; else a byte of that frame's page is flipped
    } cases[] = {
        {"a whole WAL", 0, 0},
        {"its last frame cut short", 1000, 0},
        {"a frame in the middle damaged", 0, 4},
        {"the first frame damaged", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("ovela-wal");
        const fs::path file = folder.path() / "p.sqlite";
        MakeWal(file, 6);
        const fs::path wal = file.string() + "-wal";
        std::string bytes;
        {
            std::ifstream in(wal, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::size_t frameSize = 24 + 4096;
        ASSERT_GT(bytes.size(), 32 + 8 * frameSize);
        bytes.resize(bytes.size() - static_cast<std::size_t>(c.cutBytes));
        if (c.flippedFrame > 0) bytes[32 + (c.flippedFrame - 1) * frameSize + 24 + 100] ^= 0x10;
        std::ofstream(wal, std::ios::binary | std::ios::trunc) << bytes;

        const long sqlite = FramesSqliteTakes(file, folder);
        EXPECT_EQ(CountRecoveredWalFrames(wal), sqlite);
        if (c.cutBytes == 0 && c.flippedFrame == 0) {
            EXPECT_GT(sqlite, 6);
        }
        // Commits after a damaged frame are progress SQLite would drop.
        EXPECT_EQ(FindDroppedWalFrames(wal, sqlite).has_value(), c.flippedFrame > 0);
    }
}

}  // namespace
