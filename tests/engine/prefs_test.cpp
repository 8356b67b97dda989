/*
 * Checks the preference store against two backends, one in memory and one in an SQLite file, and
 * then the file store's own duties. The shared tests run once per backend, so what holds in memory
 * is also held to on disk. The file tests look at the database through a second, raw connection,
 * or close the store and open it again, because the store itself can answer from memory what the
 * file has refused. The rest covers files that must not be taken over, the choice of data folder
 * and the JSON form.
 */
#include "platform/prefs.h"

#include "engine/store/data_dir.h"
#include "engine/store/sqlite_memory.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/log.h"
#include "platform/prefs_transaction.h"
#include "tests/support/raw_sqlite.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Binary mode keeps the bytes as they are on disk on any platform. A file that cannot be opened
// reads as no bytes, not as a failure.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Entries = std::vector<std::pair<std::string, Prefs::Value>>;

// Keeps the order Entries() gives, so comparing two results with == checks order as well as keys,
// kinds and values. The value is a variant: the integer 1 and the text "1" compare unequal.
Entries Flatten(const Prefs& prefs) {
    Entries flat;
    for (Prefs::Entry& entry : prefs.Entries()) flat.emplace_back(entry.key, entry.value);
    return flat;
}

// The pointer form of dynamic_cast gives null for another type instead of throwing. OpenPrefsFile
// returns a working store even when it falls back to memory, so this is how the tests tell which
// one they were given.
bool IsFileStore(const Prefs& prefs) { return dynamic_cast<const SqlitePrefs*>(&prefs); }

// Values at the edges of what the game stores: both ends of the integers, the
// empty text (LanguageSet cleared), a stored timestamp (a negative number that
// must stay a text), non-Latin text, an embedded NUL and a byte that is not UTF-8.
const Entries kEdgeValues = {
    {"Max", std::numeric_limits<std::int32_t>::max()},
    {"Min", std::numeric_limits<std::int32_t>::min()},
    {"Zero", 0},
    {"LanguageSet", ""s},
    {"LastFishingTime", "-8584813235937450000"s},
    {"Name", "Ölpreis – 鯨"s},
    {"Nul", "a\0b"s},
    {"Raw", "\xff\xfe"s},
};

// Picks the setter by the kind the variant holds, so a text made of digits, like the stored
// timestamp, goes in through SetString and is never turned into a number.
void WriteAll(Prefs& prefs, const Entries& entries) {
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            prefs.SetInt(key, *number);
        } else {
            prefs.SetString(key, std::get<std::string>(value));
        }
    }
}

// --- Behaviour both backends share ---

struct Backend {
    const char* name;
    // Is handed the test's own folder; the memory backend ignores it.
    std::function<std::unique_ptr<Prefs>(const fs::path& folder)> open;
    // What IsFileStore must say of the opened store.
    bool onFile;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in its messages, where it
// would otherwise dump the struct's bytes.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

// Opens a new store for each test, with the backend given as the parameter.
class PrefsBackendTest : public ::testing::TestWithParam<Backend> {
protected:
    // Without this check a file store that fell back to memory would pass the shared tests without
    // SQLite being tested at all.
    void SetUp() override { ASSERT_EQ(IsFileStore(*prefs), GetParam().onFile); }
    // Runs before the members are destroyed, so it counts errors from the test body but not from
    // closing the store.
    void TearDown() override { EXPECT_EQ(log.Count(LogLevel::Error), 0); }

    ScratchFolder folder{"ovela-prefs"};
    LogCapture log;
    // Must stay the last member: its initialiser needs the folder, and being destroyed first it
    // closes the store while the folder and the log capture still exist.
    std::unique_ptr<Prefs> prefs = GetParam().open(folder.path());
};

TEST_P(PrefsBackendTest, AKeyKeepsTheKindItWasWrittenWith) {
    prefs->SetInt("Gems", 1000);
    prefs->SetString("Operation3", "Funds");
    EXPECT_EQ(prefs->FindInt("Gems"), 1000);
    // A key of the other kind reads as absent: 1000 does not come back as the text "1000", and the
    // Get calls below return the caller's default.
    EXPECT_EQ(prefs->FindString("Gems"), std::nullopt);
    EXPECT_EQ(prefs->GetString("Gems", "none"), "none");
    EXPECT_EQ(prefs->FindString("Operation3"), "Funds");
    EXPECT_EQ(prefs->GetInt("Operation3", -5), -5);
    EXPECT_EQ(prefs->GetInt("gems"), 0) << "keys are case-sensitive";

    // Rewriting a key with the other kind replaces the kind as well.
    prefs->SetString("Gems", "many");
    EXPECT_EQ(prefs->FindInt("Gems"), std::nullopt);
    EXPECT_EQ(prefs->GetString("Gems"), "many");
}

TEST_P(PrefsBackendTest, EdgeValuesComeBackExactly) {
    WriteAll(*prefs, kEdgeValues);
    for (const auto& [key, value] : kEdgeValues) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(prefs->HasKey(key));
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            // The Find calls return an optional, so a missing key fails here even for "Zero";
            // GetInt would hide the loss behind its default of 0.
            EXPECT_EQ(prefs->FindInt(key), *number);
        } else {
            EXPECT_EQ(prefs->FindString(key), std::get<std::string>(value));
        }
    }
}

TEST_P(PrefsBackendTest, DeleteAllRemovesEveryKeyAndTheStoreGoesOn) {
    EXPECT_FALSE(prefs->HasKey("Gems"));
    prefs->SetInt("Gems", 0);  // a stored 0 is present: first-run seeding depends on it
    // Clearing the language stores the empty text, often as a view with no data.
    prefs->SetString("LanguageSet", std::string_view{});
    EXPECT_TRUE(prefs->HasKey("Gems"));
    // SQLite binds a null text pointer as NULL, so a view with no data is the case where an empty
    // text could get lost. It must come back as a present, empty text, not as nullopt.
    EXPECT_EQ(prefs->FindString("LanguageSet"), "");

    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("Gems"));
    EXPECT_FALSE(prefs->HasKey("LanguageSet"));
    EXPECT_TRUE(prefs->Entries().empty());
    EXPECT_EQ(prefs->GetInt("Progress", 1), 1);

    prefs->SetInt("Progress", 2);
    EXPECT_EQ(prefs->GetInt("Progress", 1), 2);
}

TEST_P(PrefsBackendTest, EntriesAreSortedByKey) {
    WriteAll(
        *prefs,
        {{"Whales2", -5}, {"Main Cannon", 1}, {"Whales10", 40}, {"gems", "x"s}, {"Missile", 0}});
    // The order is by byte value, not alphabetical or numeric: "Whales10" precedes "Whales2"
    // because '1' is below '2', and "gems" comes last because capitals sort before small letters.
    const Entries expected = {
        {"Main Cannon", 1}, {"Missile", 0}, {"Whales10", 40}, {"Whales2", -5}, {"gems", "x"s}};
    EXPECT_EQ(Flatten(*prefs), expected);
}

TEST_P(PrefsBackendTest, ATransactionsWritesAreReadAtOnceAndKeptTogether) {
    prefs->SetInt("Ovela", 750);
    {
        PrefsTransaction booking(*prefs);
        EXPECT_TRUE(prefs->inTransaction());
        // Reads 750 and writes 616. The inner scope reads that 616 back before the outer one
        // commits, so reads must see writes still pending.
        prefs->SetInt("Ovela", prefs->GetInt("Ovela") - 134);
        prefs->SetString("Operation2", "Funds");
        {
            PrefsTransaction ledger(*prefs);  // joins the booking
            prefs->SetInt("Ovela", prefs->GetInt("Ovela"));
            prefs->SetInt("ZOV", 40);
            // Committing a joined scope succeeds but settles nothing by itself; the outer scope
            // still has to commit.
            EXPECT_TRUE(ledger.Commit());
        }
        EXPECT_EQ(prefs->GetInt("Ovela"), 616);
        EXPECT_EQ(prefs->FindString("Operation2"), "Funds");
        EXPECT_TRUE(booking.Commit());
        EXPECT_FALSE(booking.Commit()) << "a scope commits once";
    }
    EXPECT_FALSE(prefs->inTransaction());
    const Entries expected = {{"Operation2", "Funds"s}, {"Ovela", 616}, {"ZOV", 40}};
    EXPECT_EQ(Flatten(*prefs), expected);
}

// A scope that does not reach its Commit, or one a part of which was given up,
// leaves every key (changed, added or deleted) as it was before the scope.
TEST_P(PrefsBackendTest, AScopeThatIsNotCommittedLeavesTheStoreAsItWas) {
    WriteAll(*prefs, {{"Ovela", 750}, {"Progress", 2}});
    // Each abandoned scope below is compared with this snapshot, which catches added keys as well
    // as changed or deleted ones.
    const Entries before = Flatten(*prefs);
    {
        PrefsTransaction abandoned(*prefs);
        prefs->SetInt("Ovela", 616);
        prefs->SetInt("Progress", 3);
        prefs->SetString("Operation2", "Funds");
    }
    EXPECT_EQ(Flatten(*prefs), before);
    {
        PrefsTransaction cleared(*prefs);
        // DeleteAll is part of the scope like any other write, so giving up the scope has to bring
        // back both deleted keys and drop "Gems".
        prefs->DeleteAll();
        prefs->SetInt("Gems", 1000);
    }
    EXPECT_EQ(Flatten(*prefs), before);
    {
        PrefsTransaction booking(*prefs);
        prefs->SetInt("Ovela", 616);
        { PrefsTransaction part(*prefs); }  // given up without a Commit
        // The inner scope ended without a Commit, which dooms the outer one: its Commit reports
        // false and 616 is dropped, leaving 750.
        EXPECT_FALSE(booking.Commit()) << "a part of the booking is missing";
    }
    EXPECT_EQ(Flatten(*prefs), before);
    prefs->SetInt("Progress", 4);  // writes go on as before
    EXPECT_EQ(prefs->GetInt("Progress"), 4);
}

// The last argument names each run after its backend, as in
// "Backends/PrefsBackendTest.EntriesAreSortedByKey/File". GoogleTest needs these names to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Backends, PrefsBackendTest,
    ::testing::Values(Backend{"Memory", [](const fs::path&) { return MakeMemoryPrefs(); }, false},
                      Backend{"File",
                              [](const fs::path& folder) {
                                  return OpenPrefsFile(folder / "progress.sqlite");
                              },
                              true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// --- The file store ---

class SqlitePrefsTest : public ::testing::Test {
protected:
    ScratchFolder folder{"ovela-prefs"};
    // Built from the folder, so it has to be declared after it.
    fs::path file = folder.path() / "progress.sqlite";
    LogCapture log;
};

TEST_F(SqlitePrefsTest, ValuesSurviveReopeningInFoldersItCreates) {
    const fs::path nested = folder.path() / "new" / "folders" / "progress.sqlite";
    // Receives the same calls as the file store and is never closed; the reopened file must match
    // it entry for entry, including the key that was deleted and the one that changed kind.
    auto reference = MakeMemoryPrefs();
    {
        auto prefs = OpenPrefsFile(nested);
        ASSERT_TRUE(IsFileStore(*prefs));
        for (Prefs* store : {prefs.get(), reference.get()}) {
            store->SetInt("Gone", 1);
            store->DeleteAll();
            WriteAll(*store, kEdgeValues);
            store->SetInt("Kind", 5);
            store->SetString("Kind", "five");
        }
    }
    auto reopened = OpenPrefsFile(nested);
    ASSERT_TRUE(IsFileStore(*reopened));
    EXPECT_EQ(Flatten(*reopened), Flatten(*reference));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SqlitePrefsTest, EachWriteIsInTheWalFileBeforeTheCallReturns) {
    auto prefs = OpenPrefsFile(file);
    ASSERT_TRUE(IsFileStore(*prefs));
    // A separate connection sees only what has been committed. A value found here right after
    // SetInt returns was therefore written by that call, not held back for later.
    RawSqlite other(file);
    EXPECT_EQ(other.Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(other.Query("PRAGMA user_version"), "2");

    prefs->SetInt("Gems", 1000);
    prefs->SetString("Operation1", "Funds");
    // Joins the value and its storage class, so one comparison checks both; a number stored as
    // text would read "1000 text".
    EXPECT_EQ(other.Query("SELECT value || ' ' || typeof(value) FROM prefs WHERE key = 'Gems'"),
              "1000 integer");
    EXPECT_EQ(other.Query("SELECT typeof(value) FROM prefs WHERE key = 'Operation1'"), "text");
    prefs->DeleteAll();
    EXPECT_EQ(other.Query("SELECT count(*) FROM prefs"), "0");
}

TEST_F(SqlitePrefsTest, ATransactionReachesTheFileOnlyAtItsCommit) {
    {
        auto prefs = OpenPrefsFile(file);
        ASSERT_TRUE(IsFileStore(*prefs));
        prefs->SetInt("Ovela", 750);
        RawSqlite other(file);
        // Declared after the store, so it is destroyed before the store it refers to.
        PrefsTransaction booking(*prefs);
        prefs->SetInt("Ovela", 616);
        prefs->SetInt("Progress", 3);
        // The store's own connection has already set 616, while the other one still sees the last
        // committed state: 750, and a single row because "Progress" is pending.
        EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'Ovela'"), "750");
        EXPECT_EQ(other.Query("SELECT count(*) FROM prefs"), "1");
        ASSERT_TRUE(booking.Commit());
        EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'Ovela'"), "616");
        EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'Progress'"), "3");
    }
    auto reopened = OpenPrefsFile(file);
    EXPECT_EQ(reopened->GetInt("Ovela"), 616);
    EXPECT_EQ(reopened->GetInt("Progress"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The file refusing a transaction (here another process holds its lock)
// takes none of it, says so once, and keeps the whole of it waiting in
// memory: the next write brings it to the file together, as one.
TEST_F(SqlitePrefsTest, ATransactionTheFileRefusesWaitsWholeAndIsWrittenAsOne) {
    auto prefs = OpenPrefsFile(file);
    ASSERT_TRUE(IsFileStore(*prefs));
    prefs->SetInt("Ovela", 750);
    {
        RawSqlite other(file);
        // Takes the write lock without changing anything. In WAL mode reading goes on, so only the
        // store's commit is refused.
        other.Exec("BEGIN IMMEDIATE");
        PrefsTransaction booking(*prefs);
        prefs->SetInt("Ovela", 616);
        prefs->SetInt("Progress", 3);
        EXPECT_EQ(prefs->GetInt("Ovela"), 616) << "read inside the scope";
        // True although the file refused: the result tells whether the scope's writes stand in the
        // store, not whether they reached the disk. The log carries the refusal.
        EXPECT_TRUE(booking.Commit());
        other.Exec("ROLLBACK");
        EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'Ovela'"), "750");
        EXPECT_EQ(other.Query("SELECT count(*) FROM prefs WHERE key = 'Progress'"), "0");
    }
    // One error for the two writes together, not one per key.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "2 changes made together"));
    // Comes from memory, since the file still holds 750 at this point.
    EXPECT_EQ(prefs->GetInt("Ovela"), 616);
    EXPECT_EQ(prefs->GetInt("Progress"), 3);

    PrefsTransaction next(*prefs);  // the refusal must not jam the next one
    prefs->SetInt("Gems", 10);
    EXPECT_TRUE(next.Commit());
    // All three values must be there: the two that waited and the one just committed.
    RawSqlite after(file);
    EXPECT_EQ(after.Query("SELECT value FROM prefs WHERE key = 'Ovela'"), "616");
    EXPECT_EQ(after.Query("SELECT value FROM prefs WHERE key = 'Progress'"), "3");
    EXPECT_EQ(after.Query("SELECT value FROM prefs WHERE key = 'Gems'"), "10");
}

TEST_F(SqlitePrefsTest, AnOlderSaveIsGivenItsCheckValuesAndCheckedFromThenOn) {
    {
        // Builds a save at schema version 1, whose table has no room for check values. The block
        // closes the connection before the store opens the file and upgrades it.
        RawSqlite old(file);
        old.Exec(
            "PRAGMA journal_mode = WAL;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
            " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES ('Gems', 1000), ('Operation1', 'Funds'), ('Ovela', -7),"
            " ('', '');"
            "PRAGMA user_version = 1;");
    }
    {
        auto prefs = OpenPrefsFile(file);
        ASSERT_TRUE(IsFileStore(*prefs));
        EXPECT_EQ(prefs->GetInt("Gems"), 1000);
        EXPECT_EQ(prefs->GetString("Operation1"), "Funds");
        EXPECT_EQ(prefs->GetInt("Ovela"), -7);
        EXPECT_TRUE(prefs->HasKey(""));
        // A write after the upgrade has to renew the check value too; otherwise the next opening,
        // which expects 900, would refuse the file.
        prefs->SetInt("Gems", 900);
    }
    EXPECT_EQ(RawSqlite(file).Query("PRAGMA user_version"), "2");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    auto reopened = OpenPrefsFile(file);
    ASSERT_TRUE(IsFileStore(*reopened));
    EXPECT_EQ(reopened->GetInt("Gems"), 900);
    EXPECT_EQ(reopened->GetInt("Ovela"), -7);
    reopened.reset();

    // One value changed behind its check value, with no copy to fall back on.
    fs::remove(file.string() + ".bak");
    // Raw SQL changes the value but not the check value stored for it, so the two no longer agree.
    RawSqlite(file).Exec("UPDATE prefs SET value = -8 WHERE key = 'Ovela'");
    auto refused = OpenPrefsFile(file);
    // One bad value refuses the whole save: "Gems" was not touched, yet it is absent as well.
    EXPECT_TRUE(refused->replacesRefusedSave());
    EXPECT_FALSE(refused->HasKey("Gems")) << "never a part of the file, never a default";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "check values"));
}

TEST_F(SqlitePrefsTest, SteadyWritesTakeBackTheBlocksSqliteFreed) {
    auto prefs = OpenPrefsFile(file);
    ASSERT_TRUE(IsFileStore(*prefs));
    ASSERT_TRUE(SqliteMemory::Install()) << "the store opened SQLite first";
    // A write mid-play: the same few keys, again and again.
    for (int warm = 0; warm < 3; ++warm) prefs->SetInt("WhalePopulation2", warm);
    // Taken after the warm-up writes, so that blocks needed only by the first steps are not
    // counted against the steady ones.
    const std::size_t spare = SqliteMemory::spareBlocks();
    EXPECT_GT(spare, 0u) << "each step frees blocks for the next";
    for (int value = 0; value < 200; ++value) {
        prefs->SetInt("WhalePopulation2", value);
        prefs->SetInt("Ovela", value * 10);
    }
    // After 400 writes the count must be the same. It would drop if writes kept spare blocks, and
    // rise if they allocated new ones and freed them later.
    EXPECT_EQ(SqliteMemory::spareBlocks(), spare) << "a steady write took a new block";
    EXPECT_EQ(prefs->GetInt("WhalePopulation2"), 199);
    EXPECT_EQ(RawSqlite(file).Query("SELECT value FROM prefs WHERE key = 'Ovela'"), "1990");
}

TEST_F(SqlitePrefsTest, AWriteTheFileRefusesIsLoggedAndKeptInMemory) {
    auto prefs = OpenPrefsFile(file);
    ASSERT_TRUE(IsFileStore(*prefs));
    {
        RawSqlite other(file);
        other.Exec("BEGIN IMMEDIATE");  // holds the write lock past the store's busy timeout
        prefs->SetInt("Gems", 5);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        // A single refused write is reported by its key.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Gems\""));
        EXPECT_EQ(prefs->GetInt("Gems"), 5);
        other.Exec("ROLLBACK");
    }
    // Drops the expected error, so the count below speaks only of the second write.
    log.Clear();
    prefs->SetInt("Progress", 2);  // the failed write waited and goes with this one
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Closes the store, so the values read next can only come from the file.
    prefs.reset();

    auto reopened = OpenPrefsFile(file);
    EXPECT_EQ(reopened->GetInt("Gems"), 5);
    EXPECT_EQ(reopened->GetInt("Progress"), 2);
}

TEST_F(SqlitePrefsTest, ALockedFileFallsBackToMemoryWithoutALongWait) {
    // The temporary store closes at the end of this statement, leaving 1000 committed and the file
    // free for the other connection.
    OpenPrefsFile(file)->SetInt("Gems", 1000);
    {
        RawSqlite other(file);
        // In WAL mode an ordinary write lock still lets readers in. Exclusive locking mode keeps
        // them out too, so the store cannot even read the file.
        other.Exec("PRAGMA locking_mode = EXCLUSIVE");
        other.Exec("BEGIN EXCLUSIVE");
        other.Exec("UPDATE prefs SET value = 1 WHERE key = 'Gems'");

        const auto start = std::chrono::steady_clock::now();
        auto prefs = OpenPrefsFile(file);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_FALSE(IsFileStore(*prefs));
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "locked"));
        // The fallback starts empty and shows neither the committed 1000 nor the uncommitted 1.
        EXPECT_FALSE(prefs->HasKey("Gems"));
        // Undoes the update, which is why the reopened file gives 1000 again.
        other.Exec("ROLLBACK");
    }
    log.Clear();
    auto reopened = OpenPrefsFile(file);
    EXPECT_TRUE(IsFileStore(*reopened));
    EXPECT_EQ(reopened->GetInt("Gems"), 1000);
}

// Files the store must not take over. Each must give a working in-memory store,
// an error naming the file, and leave the file's bytes as they were.
struct UnusableFile {
    const char* name;
    // Puts the unusable thing at the path before the store is opened.
    std::function<void(const fs::path& file)> make;
    // Texts that must each appear in a logged error, besides the path. With none listed only the
    // path is checked, as for the folder, where the wording is left open.
    std::vector<std::string> errorTexts;
};
void PrintTo(const UnusableFile& unusable, std::ostream* out) { *out << unusable.name; }

class UnusableFileTest : public ::testing::TestWithParam<UnusableFile> {
protected:
    ScratchFolder folder{"ovela-prefs"};
    fs::path file = folder.path() / "progress.sqlite";
};

TEST_P(UnusableFileTest, IsLeftAloneAndTheGameGoesOnInMemory) {
    GetParam().make(file);
    // A folder has no bytes to compare, so the before and after check applies to regular files
    // only.
    const bool regular = fs::is_regular_file(file);
    const std::string before = regular ? ReadBytes(file) : "";
    {
        // This block ends before the bytes are read again, so a change made while closing the
        // store would be noticed too.
        LogCapture log;
        auto prefs = OpenPrefsFile(file);
        ASSERT_NE(prefs, nullptr);
        EXPECT_FALSE(IsFileStore(*prefs));
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        for (const std::string& text : GetParam().errorTexts) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, text)) << text;
        }
        prefs->SetInt("Gems", 1000);
        EXPECT_EQ(prefs->GetInt("Gems"), 1000);
    }
    if (regular) {
        EXPECT_EQ(ReadBytes(file), before);
    }
}

void WriteGarbage(const fs::path& file) {
    // The fixed seed gives the same 4096 bytes on each run, so a failure can be repeated.
    std::mt19937 bytes(1);
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(bytes() & 0xff));
}

// The temporary connection closes when the statement ends, so the database is complete before the
// test reads its bytes.
void WriteDatabase(const fs::path& file, const std::string& sql) { RawSqlite(file).Exec(sql); }

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTest,
    ::testing::Values(
        UnusableFile{"Garbage", WriteGarbage, {"file is not a database"}},
        UnusableFile{"NewerSchema",
                     [](const fs::path& file) {
                         // Version 3 is one above the 2 this store writes. The error has to name
                         // both numbers.
                         WriteDatabase(file,
                                       "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                                       "INSERT INTO prefs VALUES ('Gems', 7);"
                                       "PRAGMA user_version = 3;");
                     },
                     {"schema version 3", "version 2"}},
        UnusableFile{"OtherProgramsDatabase",
                     [](const fs::path& file) {
                         // A valid SQLite database, but with no prefs table, so being readable is
                         // not enough for the store to claim it.
                         WriteDatabase(file, "CREATE TABLE scores (name TEXT, points INTEGER)");
                     },
                     {"another program"}},
        UnusableFile{
            "FolderInTheWay", [](const fs::path& file) { fs::create_directories(file); }, {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// --- Where the store lives ---

struct DataDirCase {
    const char* what;
    std::string explicitDir;
    DataDirEnvironment env;
    fs::path expected;
};

TEST(DataDirTest, TheFirstKnownPlaceWins) {
    const DataDirEnvironment all{"/data", "/xdg", "/home/p"};
    // Going down the list, the stronger sources are left unset one by one so that the next has to
    // win. The flag and OVELA_DATA_DIR are used as given, XDG_DATA_HOME gains "ovela", and HOME
    // gains ".local/share/ovela".
    const DataDirCase cases[] = {
        {"command line", "/flag", all, "/flag"},
        {"OVELA_DATA_DIR", "", all, "/data"},
        {"XDG_DATA_HOME", "", {"", "/xdg", "/home/p"}, "/xdg/ovela"},
        {"relative XDG_DATA_HOME is ignored",
         "",
         {"", "xdg", "/home/p"},
         "/home/p/.local/share/ovela"},
        {"HOME", "", {"", "", "/home/p"}, "/home/p/.local/share/ovela"},
        {"nothing known", "", {}, ""},
    };
    for (const DataDirCase& c : cases) {
        EXPECT_EQ(ResolveDataDir(c.explicitDir, c.env), c.expected) << c.what;
    }
    EXPECT_EQ(StoreFilePath("/data"), fs::path("/data/progress.sqlite"));
}

TEST(DataDirTest, AnUnknownFolderGivesAnInMemoryStore) {
    LogCapture log;
    // With no place known the path cannot lead to a store file. The player still gets a working
    // store, and the error names the variable that would set the folder.
    auto prefs = OpenPrefsFile(StoreFilePath(ResolveDataDir("", DataDirEnvironment{})));
    EXPECT_FALSE(IsFileStore(*prefs));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OVELA_DATA_DIR"));
}

// --- The JSON form ---

TEST(PrefsJsonTest, IsSortedKeepsKindsAndSurvivesBytesThatAreNotUtf8) {
    auto prefs = MakeMemoryPrefs();
    EXPECT_EQ(PrefsToJson(*prefs), "{}");
    // Written out of order, with "b" and "B" as separate keys; the capital sorts first in the
    // output.
    WriteAll(*prefs, {{"b", -3},
                      {"a", "say \"hi\""s},
                      {"c",
                       "\xff"
                       "ok"s},
                      {"B", 1}});
    // Integers stay bare and texts are quoted, which keeps the kinds apart. The byte 0xFF is not
    // valid UTF-8 and becomes U+FFFD, the bytes EF BF BD; they sit in an ordinary literal because
    // a raw one would not read the escapes.
    EXPECT_EQ(PrefsToJson(*prefs), R"({"B":1,"a":"say \"hi\"","b":-3,"c":")"
                                   "\xEF\xBF\xBD"
                                   R"(ok"})");
}

}  // namespace
