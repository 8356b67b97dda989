// A save that is sound but has no room to be opened for writing (a file-size
// limit below its -shm index, or below the file itself, in a child process)
// is still read and played on: every write waits in memory, the files are left
// byte for byte as they were, and once the limit is lifted everything waiting
// reaches the file at the next write, scene change or exit.
#include "engine/store/last_good_copy.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/log.h"
#include "platform/prefs_transaction.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr rlim_t kLimit = 16 * 1024;  // below the -shm index's 32 KB

// What a save holds before the limit: a few large texts make a file above the
// limit, a few small keys one below it.
std::map<std::string, std::string> SavedTexts(int keys, std::size_t length) {
    std::map<std::string, std::string> texts;
    for (int i = 0; i < keys; ++i)
        texts["Key" + std::to_string(i)] = std::string(length, static_cast<char>('a' + i % 26));
    return texts;
}

enum class Save { None, Closed, KilledWithIndex, KilledWithoutIndex };

// Leaves `texts` in `file` as a game would: closed (no journal files), or
// killed with its WAL, with or without the -shm index beside it.
void MakeSave(const fs::path& file, const std::map<std::string, std::string>& texts, Save save) {
    if (save == Save::None) return;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto prefs = SqlitePrefs::Open(file);
        if (!prefs) _exit(2);
        for (const auto& [key, text] : texts) prefs->SetString(key, text);
        prefs->SetInt("Gems", 40);
        if (save == Save::Closed) prefs.reset();
        _exit(0);  // a kill: no destructor, the WAL stays
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    fs::remove(LastGoodCopyPath(file));  // so a refusal cannot hide behind a restore
    if (save == Save::KilledWithoutIndex) fs::remove(file.string() + "-shm");
    ASSERT_EQ(fs::exists(file.string() + "-wal"), save != Save::Closed);
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file in the folder with its size and a hash of its bytes. The -shm
// index is named only: SQLite rebuilds it from the WAL at every first open, a
// try at opening for writing included, so its bytes are no part of the save.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().string().ends_with("-shm")) {
            files[entry.path().filename().string()] = "an index";
            continue;
        }
        const std::string bytes = ReadBytes(entry.path());
        files[entry.path().filename().string()] = std::to_string(bytes.size()) + " bytes, hash " +
                                                  std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

enum class LiftedBefore { TheNextWrite, ASceneChange, TheEnd };

// Child exit codes, for the parent's message.
constexpr int kNotOpened = 2, kNotWaiting = 3, kReadWrong = 4, kFilesChanged = 5, kNotSaid = 6;

// In the child: opens the save under the limit, plays on it, lifts the limit
// and lets the store write in the way `when` says.
int PlayWithoutRoom(const fs::path& file, const std::map<std::string, std::string>& saved,
                    LiftedBefore when) {
    std::signal(SIGXFSZ, SIG_IGN);  // as the game does: a refused write, not a death
    LogCapture log;
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    limited.rlim_cur = kLimit;
    const auto found = FolderBytes(file.parent_path());
    setrlimit(RLIMIT_FSIZE, &limited);
    auto prefs = SqlitePrefs::Open(file);
    if (!prefs) return kNotOpened;
    if (prefs->waitingForRoom() != Prefs::NoRoom::FileSizeLimit) return kNotWaiting;
    for (const auto& [key, text] : saved) {
        if (prefs->GetString(key) != text) return kReadWrong;
    }
    prefs->SetInt("Gems", prefs->GetInt("Gems") + 2);
    {
        PrefsTransaction booking(*prefs);
        prefs->SetInt("Funds", 616);
        prefs->SetString("Ledger", "paid");
        booking.Commit();
    }
    prefs->Settle();
    if (FolderBytes(file.parent_path()) != found) return kFilesChanged;
    if (!log.Contains(LogLevel::Error, "file size limit")) return kNotSaid;
    setrlimit(RLIMIT_FSIZE, &before);
    if (when == LiftedBefore::TheNextWrite) prefs->SetInt("After", 1);
    if (when == LiftedBefore::ASceneChange) prefs->Settle();
    if (when != LiftedBefore::TheEnd && prefs->waitingForRoom()) return kNotWaiting;
    prefs.reset();
    return 0;
}

TEST(NoRoomAtStartTest, ASoundSaveIsReadPlayedOnAndWrittenOnceThereIsRoom) {
    const struct {
        const char* name;
        Save save;
        int keys;
        std::size_t length;
    } saves[] = {
        {"a fresh game", Save::None, 0, 0},
        {"a closed save larger than the limit", Save::Closed, 12, 3000},
        {"a closed save smaller than the limit", Save::Closed, 2, 10},
        {"a killed game's WAL and index", Save::KilledWithIndex, 12, 3000},
        {"a killed game's WAL without its index", Save::KilledWithoutIndex, 12, 3000},
    };
    const struct {
        const char* name;
        LiftedBefore when;
    } lifts[] = {{"lifted before the next write", LiftedBefore::TheNextWrite},
                 {"lifted before a scene change", LiftedBefore::ASceneChange},
                 {"lifted before the end", LiftedBefore::TheEnd}};
    for (const auto& save : saves) {
        for (const auto& lift : lifts) {
            SCOPED_TRACE(std::string(save.name) + ", " + lift.name);
            ScratchFolder folder("ovela-noroom");
            const fs::path file = folder.path() / "progress.sqlite";
            const auto saved = SavedTexts(save.keys, save.length);
            MakeSave(file, saved, save.save);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) _exit(PlayWithoutRoom(file, saved, lift.when));
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
            ASSERT_EQ(WEXITSTATUS(status), 0);

            // Reopened, the file passes every check again, row check values
            // included, and holds what was saved before and what was played.
            auto reopened = SqlitePrefs::Open(file);
            ASSERT_TRUE(reopened);
            EXPECT_EQ(reopened->restoredSave(), nullptr);
            EXPECT_FALSE(reopened->waitingForRoom());
            for (const auto& [key, text] : saved) EXPECT_EQ(reopened->GetString(key), text) << key;
            EXPECT_EQ(reopened->GetInt("Gems"), save.save == Save::None ? 2 : 42);
            EXPECT_EQ(reopened->GetInt("Funds"), 616);
            EXPECT_EQ(reopened->GetString("Ledger"), "paid");
            EXPECT_EQ(reopened->HasKey("After"), lift.when == LiftedBefore::TheNextWrite);
        }
    }
}

// Without room for a copy, the checks run on the file in place: a damaged
// save is refused as ever, not read, and not a byte of it changes.
TEST(NoRoomAtStartTest, ADamagedSaveIsStillRefusedAndLeftAsItWas) {
    const struct {
        const char* name;
        Save save;
        std::string_view damage;
    } cases[] = {
        // A byte of a stored text: SQLite's checks pass, its check value does not.
        {"a value changed behind its check value", Save::Closed, "ccccc"},
        // A byte of the WAL's first frame: SQLite would drop the commits after it.
        {"committed frames after a damaged one", Save::KilledWithoutIndex, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("ovela-noroom");
        const fs::path file = folder.path() / "progress.sqlite";
        MakeSave(file, SavedTexts(12, 3000), c.save);
        const fs::path damaged = c.damage.empty() ? fs::path(file.string() + "-wal") : file;
        std::string bytes = ReadBytes(damaged);
        const std::size_t at = c.damage.empty() ? 32 + 24 + 2000 : bytes.find(c.damage);
        ASSERT_LT(at, bytes.size());
        bytes[at] ^= 0x01;
        std::ofstream(damaged, std::ios::binary) << bytes;
        const auto found = FolderBytes(folder.path());

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited{};
            getrlimit(RLIMIT_FSIZE, &limited);
            limited.rlim_cur = kLimit;
            setrlimit(RLIMIT_FSIZE, &limited);
            LogCapture log;
            auto prefs = SqlitePrefs::Open(file);
            _exit(prefs ? 2 : log.Contains(LogLevel::Error, "damaged") ? 0 : 3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(FolderBytes(folder.path()), found);
    }
}

}  // namespace
