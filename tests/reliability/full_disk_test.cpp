// Writes the file refuses for want of room wait in memory and reach it once
// there is room again: a file-size limit, set in a child process and lifted
// in the middle of its run, stands in for a disk that fills and is cleared.
#include "engine/store/sqlite_prefs.h"
#include "platform/log.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 40;

enum class LiftedBefore { TheNextWrite, ASceneChange, TheEnd };

// Child exit codes: what went wrong, for the parent's message.
constexpr int kNoFileStore = 2, kNothingRefused = 3, kNotNamed = 4;

// In the child: opens the store, fills it past a 64 KB limit, lifts the limit
// and lets the store write again in the way `when` says.
int WriteUnderALimit(const fs::path& file, LiftedBefore when) {
    std::signal(SIGXFSZ, SIG_IGN);  // as the game does: a refused write, not a death
    LogCapture log;
    auto prefs = SqlitePrefs::Open(file);
    if (!prefs) return kNoFileStore;
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    limited.rlim_cur = rlim_t{64} * 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    // One commit each, each a WAL frame of over 4 KB: the limit comes midway.
    for (int i = 0; i < kKeys; ++i) {
        prefs->SetString("Key" + std::to_string(i),
                         std::string(3000, static_cast<char>('a' + i % 26)));
    }
    setrlimit(RLIMIT_FSIZE, &before);
    if (!log.Contains(LogLevel::Error, "Cannot save")) return kNothingRefused;
    if (!log.Contains(LogLevel::Error, "file size limit")) return kNotNamed;
    if (when == LiftedBefore::TheNextWrite) prefs->SetInt("After", 1);
    if (when == LiftedBefore::ASceneChange) prefs->Settle();
    prefs.reset();
    return 0;
}

TEST(FullDiskTest, WritesRefusedForWantOfRoomReachTheFileOnceThereIsRoom) {
    const struct {
        const char* name;
        LiftedBefore when;
    } cases[] = {{"the next write", LiftedBefore::TheNextWrite},
                 {"a scene change", LiftedBefore::ASceneChange},
                 {"the end", LiftedBefore::TheEnd}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("ovela-full");
        const fs::path file = folder.path() / "progress.sqlite";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(WriteUnderALimit(file, c.when));
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        ASSERT_EQ(WEXITSTATUS(status), 0);

        auto reopened = SqlitePrefs::Open(file);
        ASSERT_TRUE(reopened);
        int missing = 0;
        for (int i = 0; i < kKeys; ++i) {
            const std::string value = reopened->GetString("Key" + std::to_string(i));
            missing += value == std::string(3000, static_cast<char>('a' + i % 26)) ? 0 : 1;
        }
        EXPECT_EQ(missing, 0) << "of " << kKeys;
        EXPECT_EQ(reopened->HasKey("After"), c.when == LiftedBefore::TheNextWrite);
    }
}

}  // namespace
