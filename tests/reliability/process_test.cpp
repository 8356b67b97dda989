// The executables as a desktop runs them: two on one save, a file-size
// limit, and the signals that ask them to stop.
#include "tests/reliability/child_process.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Waits until the first game has written its process id into the lock.
void WaitForLock(const fs::path& save) {
    for (int i = 0; i < 500 && ScratchFolder::Read(save / "ovela.lock").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(TwoGamesTest, TheSecondOnOneSaveNamesTheFirstAndExits1) {
    ScratchFolder folder("ovela-two");
    const fs::path save = folder.path() / "save";
    ChildProcess first(OVELA_SIM_EXE, {{"--data-dir", save.string(), "--minutes", "1000000", "--dt",
                                        "30", "--clock", "2026-03-01T12:00:00Z"},
                                       {},
                                       folder.path() / "first.txt"});
    WaitForLock(save);
    ChildProcess second(
        OVELA_SIM_EXE,
        {{"--data-dir", save.string(), "--frames", "1"}, {}, folder.path() / "second.txt"});
    EXPECT_EQ(second.WaitForExitCode(), 1);
    const std::string said = ScratchFolder::Read(folder.path() / "second.txt");
    EXPECT_NE(said.find("process " + std::to_string(first.pid())), std::string::npos) << said;
    ChildProcess elsewhere(
        OVELA_SIM_EXE,
        {{"--data-dir", (folder.path() / "other").string(), "--frames", "1"}, {}, {}});
    EXPECT_EQ(elsewhere.WaitForExitCode(), 0);

    // SIGTERM ends the runner between frames: it reports and exits 0.
    first.Signal(SIGTERM);
    EXPECT_EQ(first.WaitForExitCode(), 0);
    EXPECT_NE(ScratchFolder::Read(folder.path() / "first.txt").find("\"store\""),
              std::string::npos);
    EXPECT_FALSE(fs::exists(save / "progress.sqlite-wal")) << "the store was closed cleanly";
}

TEST(FileSizeLimitTest, AWriteBeyondTheLimitIsAnErrorNotADeath) {
    ScratchFolder folder("ovela-fsize");
    std::vector<std::string> arguments{"--data-dir", (folder.path() / "save").string(), "--frames",
                                       "1"};
    // One commit each, each a WAL frame of over 4 KB: past the 64 KB limit below.
    for (int i = 0; i < 40; ++i) {
        arguments.push_back("--set-int");
        arguments.push_back("Key" + std::to_string(i) + "=" + std::to_string(i));
    }
    // The limit is inherited from this process: set it around the spawn only.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    limited.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    ChildProcess game(OVELA_SIM_EXE, {arguments, {}, folder.path() / "out.txt"});
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(game.WaitForExitCode(), 0);
    const std::string said = ScratchFolder::Read(folder.path() / "out.txt");
    EXPECT_NE(said.find("size limit"), std::string::npos) << said.substr(0, 600);
}

TEST(GameSignalTest, SigtermClosesTheWindowedGameCleanly) {
    ScratchFolder folder("ovela-term");
    const fs::path save = folder.path() / "save";
    ChildProcess game(OVELA_GAME_EXE, {{"--data-dir", save.string(), "--size", "320x240"}, {}, {}});
    WaitForLock(save);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.Signal(SIGTERM);
    EXPECT_EQ(game.WaitForExitCode(), 0);
    EXPECT_FALSE(fs::exists(save / "progress.sqlite-wal")) << "the store was closed cleanly";
}

}  // namespace
