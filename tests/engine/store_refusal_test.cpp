// A save the game cannot trust is refused. With a last good copy beside it,
// the copy takes its place and the damaged files are moved aside unchanged;
// without one the game plays on a store in memory. Either way every file of
// the save (database, journal, index) keeps its bytes, so a player or a tool
// can still recover what it holds.
#include "engine/services/games_service_sqlite_boards.h"
#include "engine/services/social_local.h"
#include "engine/store/last_good_copy.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/log.h"
#include "tests/support/raw_sqlite.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every file of the folder with its size and a hash of its bytes: a refusal
// must change none and add none.
using FolderBytes = std::map<std::string, std::string>;
FolderBytes Snapshot(const fs::path& folder) {
    FolderBytes files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string bytes =
            entry.is_regular_file() ? ScratchFolder::Read(entry.path()) : "<not a file>";
        files[entry.path().filename().string()] = std::to_string(bytes.size()) + " bytes, hash " +
                                                  std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

// A store with enough keys to span several pages, closed cleanly. Its last
// good copy, made as it opened, holds the one key written before.
void WriteStore(const fs::path& file) {
    {
        auto first = SqlitePrefs::Open(file);
        ASSERT_TRUE(first);
        first->SetInt("Gems", 1000);
    }
    auto prefs = SqlitePrefs::Open(file);
    ASSERT_TRUE(prefs);
    for (int i = 0; i < 400; ++i) prefs->SetInt("Whales" + std::to_string(i), i);
    prefs->SetString("Operation1", "Funds");
    fs::copy_file(LastGoodCopyPath(file), file.string() + ".kept");
}

// Writes a row the table forbids, as only damage could: the rule is lifted
// from the schema for the write and put back after it.
void WriteForbiddenValue(const fs::path& file, const std::string& value) {
    WriteStore(file);
    // As an SQL literal's text: its quotes doubled.
    const std::string rule = "value NOT NULL CHECK (typeof(value) IN (''integer'', ''text''))";
    const auto setSchema = [&](const std::string& from, const std::string& to) {
        RawSqlite raw(file);
        raw.Exec("PRAGMA writable_schema = ON");
        raw.Exec("UPDATE sqlite_schema SET sql = replace(sql, '" + from + "', '" + to +
                 "') WHERE name = 'prefs'");
    };
    setSchema(rule, "value");
    RawSqlite(file).Exec("UPDATE prefs SET value = " + value + " WHERE key = 'Whales3'");
    setSchema("value, crc", rule + ", crc");
}

// What a killed game leaves behind: the database with a live WAL and index,
// copied from `source` while `holder` keeps it open.
void CopyLiveFiles(const fs::path& source, const fs::path& target) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::copy_file(source.string() + suffix, target.string() + suffix);
    }
}

bool IsFileStore(const Prefs& prefs) { return dynamic_cast<const SqlitePrefs*>(&prefs); }

struct DamagedStore {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    // A file that only counts as damaged where a save was kept (a last good copy is there).
    bool onlyWithACopy = false;
    // A file this build must leave, copy or not: a newer build's.
    bool neverReplaced = false;
};
void PrintTo(const DamagedStore& damaged, std::ostream* out) { *out << damaged.name; }

class DamagedStoreTest : public ::testing::TestWithParam<DamagedStore> {
protected:
    // The damaged save with the last good copy it had, or with none.
    void Damage(bool withCopy) {
        GetParam().damage(file);
        std::error_code ignored;
        fs::remove(LastGoodCopyPath(file), ignored);
        if (withCopy && fs::exists(file.string() + ".kept")) {
            fs::rename(file.string() + ".kept", LastGoodCopyPath(file));
        }
        fs::remove(file.string() + ".kept", ignored);
    }

    ScratchFolder folder{"ovela-refusal"};
    fs::path file = folder.path() / "progress.sqlite";
};

TEST_P(DamagedStoreTest, IsRefusedLeftByteForByteAndTheSessionSaysSo) {
    Damage(false);
    if (GetParam().onlyWithACopy) {
        // Where no save was kept, an empty file is a fresh one SQLite made.
        EXPECT_TRUE(IsFileStore(*OpenPrefsFile(file)));
        return;
    }
    const FolderBytes before = Snapshot(folder.path());
    {
        LogCapture log;
        auto prefs = OpenPrefsFile(file);
        EXPECT_FALSE(IsFileStore(*prefs));
        EXPECT_TRUE(prefs->replacesRefusedSave());
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        prefs->SetInt("Gems", 1000);  // the session plays on in memory
        EXPECT_EQ(prefs->GetInt("Gems"), 1000);
    }
    EXPECT_EQ(Snapshot(folder.path()), before);
}

TEST_P(DamagedStoreTest, IsReplacedByItsLastGoodCopyAndKeptAsItWasUnderADatedName) {
    Damage(true);
    FolderBytes before = Snapshot(folder.path());
    const std::string copyBytes = Snapshot(folder.path()).at("progress.sqlite.bak");
    LogCapture log;
    auto prefs = OpenPrefsFile(file);
    if (GetParam().neverReplaced) {
        EXPECT_FALSE(IsFileStore(*prefs));
        EXPECT_EQ(Snapshot(folder.path()), before);
        return;
    }
    ASSERT_TRUE(IsFileStore(*prefs));
    const Prefs::RestoredSave* restored = prefs->restoredSave();
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(prefs->replacesRefusedSave());
    EXPECT_EQ(prefs->GetInt("Gems"), 1000) << "the copy's one key";
    EXPECT_FALSE(prefs->HasKey("Whales3"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "last good copy"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, restored->damagedKeptAs));
    EXPECT_EQ(restored->copyMadeAt.size(), std::string("2026-03-02 14:05").size());

    // Every file of the damaged save is there under the new name, byte for byte.
    const std::string keptAs = fs::path(restored->damagedKeptAs).filename().string();
    const FolderBytes after = Snapshot(folder.path());
    before.erase("progress.sqlite.bak");
    for (const auto& [name, bytes] : before) {
        const std::string moved = keptAs + name.substr(std::string("progress.sqlite").size());
        ASSERT_TRUE(after.contains(moved)) << moved;
        EXPECT_EQ(after.at(moved), bytes) << moved;
    }
    // The game goes on writing to the restored file.
    prefs->SetInt("Progress", 2);
    prefs.reset();
    auto reopened = OpenPrefsFile(file);
    EXPECT_TRUE(IsFileStore(*reopened));
    EXPECT_EQ(reopened->restoredSave(), nullptr);
    EXPECT_EQ(reopened->GetInt("Progress"), 2);
    EXPECT_EQ(reopened->GetInt("Gems"), 1000);
    EXPECT_FALSE(copyBytes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedStoreTest,
    ::testing::Values(
        DamagedStore{"TruncatedMidPage",
                     [](const fs::path& file) {
                         WriteStore(file);
                         fs::resize_file(file, fs::file_size(file) - 4096 - 1000);
                     }},
        // Rows the table's NOT NULL and CHECK forbid can only come from damage.
        DamagedStore{"ANullValue", [](const fs::path& file) { WriteForbiddenValue(file, "NULL"); }},
        DamagedStore{"ARealValue", [](const fs::path& file) { WriteForbiddenValue(file, "2.5"); }},
        // A value changed with its check value left as it was: SQLite's
        // checks pass it, and only the check values see it.
        DamagedStore{"AValueChangedBehindItsCheck",
                     [](const fs::path& file) {
                         WriteStore(file);
                         RawSqlite(file).Exec("UPDATE prefs SET value = 7 WHERE key = 'Whales3'");
                     }},
        DamagedStore{"CutToNothing",
                     [](const fs::path& file) {
                         WriteStore(file);
                         fs::resize_file(file, 0);
                     },
                     true},
        DamagedStore{"CutByOneByte",
                     [](const fs::path& file) {
                         WriteStore(file);
                         fs::resize_file(file, fs::file_size(file) - 1);
                     }},
        // One flipped bit turns "Whales11" into "Whales10": two rows with one
        // key, which a plain read would merge, losing one of them.
        DamagedStore{"AKeyFlippedIntoItsNeighbours",
                     [](const fs::path& file) {
                         WriteStore(file);
                         std::string bytes = ScratchFolder::Read(file);
                         const auto at = bytes.rfind("Whales11");
                         ASSERT_NE(at, std::string::npos);
                         bytes[at + 7] = '0';
                         std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
                     }},
        // The newer schema lives only in the WAL: checking the file must not
        // checkpoint it into the database on close.
        DamagedStore{"NewerSchemaInALiveWal",
                     [](const fs::path& file) {
                         const fs::path live = file.parent_path() / "live" / "progress.sqlite";
                         WriteStore(live);
                         RawSqlite holder(live);
                         holder.Exec("PRAGMA user_version = 3");
                         CopyLiveFiles(live, file);
                         holder.Exec("SELECT 1");
                         fs::copy_file(live.string() + ".kept", file.string() + ".kept");
                         fs::remove_all(live.parent_path());
                     },
                     false, true},
        DamagedStore{"AWalWithoutItsDatabase",
                     [](const fs::path& file) {
                         const fs::path live = file.parent_path() / "live" / "progress.sqlite";
                         WriteStore(live);
                         RawSqlite holder(live);
                         holder.Exec("UPDATE prefs SET value = 7 WHERE key = 'Whales3'");
                         fs::copy_file(live.string() + "-wal", file.string() + "-wal");
                         fs::copy_file(live.string() + ".kept", file.string() + ".kept");
                         fs::remove_all(live.parent_path());
                     }},
        DamagedStore{"AnIndexWithoutItsDatabase",
                     [](const fs::path& file) {
                         WriteStore(file.parent_path() / "copy" / "progress.sqlite");
                         fs::copy_file(file.parent_path() / "copy" / "progress.sqlite.kept",
                                       file.string() + ".kept");
                         fs::remove_all(file.parent_path() / "copy");
                         std::ofstream(file.string() + "-shm") << std::string(32768, '\0');
                     }}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(OrphanJournalTest, TheRefusalNamesTheFilesLeftWithoutADatabase) {
    ScratchFolder folder{"ovela-refusal"};
    const fs::path file = folder.path() / "progress.sqlite";
    folder.Write("progress.sqlite-wal", std::string(1 << 20, 'w'));
    LogCapture log;
    auto prefs = OpenPrefsFile(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "progress.sqlite-wal"));
    EXPECT_FALSE(fs::exists(file)) << "no fresh store is made beside the journal";
}

TEST(BoardsRefusalTest, ALiveWalOfARefusedBoardsFileIsNotCheckpointed) {
    ScratchFolder folder{"ovela-refusal"};
    const fs::path live = folder.path() / "live" / "games.sqlite";
    const fs::path file = folder.path() / "save" / "games.sqlite";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(SqliteGamesServiceBoards::Open(live));
    RawSqlite holder(live);
    holder.Exec("PRAGMA journal_mode = WAL");
    holder.Exec("INSERT INTO boards VALUES ('saved', 9)");
    holder.Exec("PRAGMA user_version = 7");
    CopyLiveFiles(live, file);
    const FolderBytes before = Snapshot(file.parent_path());
    {
        LogCapture log;
        EXPECT_FALSE(SqliteGamesServiceBoards::Open(file));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "schema version 7"));
    }
    EXPECT_EQ(Snapshot(file.parent_path()), before);
}

TEST(StorePathTest, APathLongerThanSqliteTakesSaysSo) {
    ScratchFolder folder{"ovela-refusal"};
    const fs::path file = folder.path() / std::string(200, 'd') / std::string(200, 'e') /
                          std::string(200, 'f') / "progress.sqlite";
    LogCapture log;
    auto prefs = OpenPrefsFile(file);
    EXPECT_FALSE(IsFileStore(*prefs));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "characters long")) << log.entries().at(0).text;
}

}  // namespace

namespace {

// A journal file SQLite could not open used to be refused as "unable to open
// database file", with a new empty WAL left beside the save.
TEST(UnusableJournalTest, TheRefusalNamesTheIndexAndLeavesNothingNew) {
    ScratchFolder folder{"ovela-refusal"};
    const fs::path file = folder.path() / "progress.sqlite";
    OpenPrefsFile(file)->SetInt("Gems", 1000);
    fs::remove(LastGoodCopyPath(file));
    // An index that leads nowhere: no process, root or not, can open it.
    fs::create_symlink(folder.path() / "gone" / "index", file.string() + "-shm");
    const FolderBytes before = Snapshot(folder.path());
    LogCapture log;
    auto prefs = OpenPrefsFile(file);
    EXPECT_TRUE(prefs->replacesRefusedSave());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "progress.sqlite-shm"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No such file or directory"));
    EXPECT_EQ(Snapshot(folder.path()), before);
}

}  // namespace

namespace {

TEST(SocialFileTest, IsClosedWithoutItsJournalFilesAndKeepsALastGoodCopy) {
    ScratchFolder folder{"ovela-social"};
    const fs::path file = folder.path() / "social.sqlite";
    { LocalSocialService service(file); }
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(fs::exists(LastGoodCopyPath(file)));
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
}

}  // namespace
