// The executables as a desktop runs them: two on one save, a file-size
// limit, and the signals that ask them to stop.
#include "tests/reliability/child_process.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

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
}

// A lock file that cannot be taken (here a folder in its place, which stops
// root too) keeps either program off the save: it says why and exits 1
// before the store is opened.
TEST(UnusableLockTest, EitherProgramRefusesToStartAndNamesTheFile) {
    for (const char* program : {OVELA_SIM_EXE, OVELA_GAME_EXE}) {
        SCOPED_TRACE(program);
        ScratchFolder folder("ovela-badlock");
        const fs::path save = folder.path() / "save";
        fs::create_directories(save / "ovela.lock");
        std::vector<std::string> arguments{"--data-dir", save.string(), "--frames", "1"};
        if (program == std::string(OVELA_GAME_EXE)) arguments.push_back("--size=320x240");
        ChildProcess game(program, {arguments, {}, folder.path() / "out.txt"});
        EXPECT_EQ(game.WaitForExitCode(), 1);
        const std::string said = ScratchFolder::Read(folder.path() / "out.txt");
        EXPECT_NE(said.find((save / "ovela.lock").string()), std::string::npos) << said;
        EXPECT_NE(said.find(std::strerror(EISDIR)), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(save / "progress.sqlite")) << "the store was never opened";
    }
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
    limited.rlim_cur = rlim_t{64} * 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    ChildProcess game(OVELA_SIM_EXE, {arguments, {}, folder.path() / "out.txt"});
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(game.WaitForExitCode(), 0);
    const std::string said = ScratchFolder::Read(folder.path() / "out.txt");
    EXPECT_NE(said.find("size limit"), std::string::npos) << said.substr(0, 600);
}

// Ctrl+C in a terminal and a desktop's logout both end either program the
// way closing the window does.
TEST(SignalTest, SigintAndSigtermEndEitherProgramCleanly) {
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
    };
    const std::vector<Case> cases{
        {OVELA_SIM_EXE, {"--minutes", "1000000", "--dt", "30", "--clock", "2026-03-01T12:00:00Z"}},
        {OVELA_GAME_EXE, {"--size", "320x240"}},
    };
    for (const Case& c : cases) {
        for (const int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(c.program) + " " + strsignal(signal));
            ScratchFolder folder("ovela-signal");
            const fs::path save = folder.path() / "save";
            std::vector<std::string> arguments{"--data-dir", save.string()};
            arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
            ChildProcess game(c.program, {arguments, {}, {}});
            WaitForLock(save);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            game.Signal(signal);
            EXPECT_EQ(game.WaitForExitCode(), 0);
            EXPECT_FALSE(fs::exists(save / "progress.sqlite-wal"))
                << "the store was closed cleanly";
        }
    }
}

TEST(VersionTest, BothProgramsPrintTheBuildsVersion) {
    ScratchFolder folder("ovela-version");
    for (const char* program : {OVELA_SIM_EXE, OVELA_GAME_EXE}) {
        const fs::path output = folder.path() / "version.txt";
        ChildProcess run(program, {{"--version"}, {}, output});
        EXPECT_EQ(run.WaitForExitCode(), 0) << program;
        const std::string said = ScratchFolder::Read(output);
        EXPECT_NE(said.find(" " OVELA_VERSION), std::string::npos) << said;
    }
}

// One file a run in the state folder, the oldest deleted; the player's other
// files there are left alone.
TEST(GameLogFileTest, EachRunWritesItsOwnFileAndOnlyTheLastFewAreKept) {
    ScratchFolder folder("ovela-logs");
    const fs::path logs = folder.path() / "state" / "ovela";
    const std::string stranger = folder.Write("state/ovela/notes.txt", "mine").string();
    const std::vector<std::string> environment{"XDG_STATE_HOME=" +
                                               (folder.path() / "state").string()};
    for (int run = 0; run < 7; ++run) {
        ChildProcess game(OVELA_GAME_EXE, {{"--data-dir", (folder.path() / "save").string(),
                                            "--frames", "1", "--size", "320x240"},
                                           environment,
                                           {}});
        ASSERT_EQ(game.WaitForExitCode(), 0);
    }
    int kept = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(logs)) {
        if (entry.path().extension() != ".log") continue;
        ++kept;
        EXPECT_EQ(ScratchFolder::Read(entry.path()).rfind("ovela " OVELA_VERSION, 0), 0u);
    }
    EXPECT_EQ(kept, 5);
    EXPECT_EQ(ScratchFolder::Read(stranger), "mine");

    // Without XDG_STATE_HOME the logs go under HOME; the game's errors are in them.
    const fs::path home = folder.path() / "home";
    ChildProcess game(OVELA_GAME_EXE, {{"--data-dir", (folder.path() / "save").string(), "--frames",
                                        "1", "--scene", "NoSuchScene"},
                                       {"XDG_STATE_HOME=", "HOME=" + home.string()},
                                       {}});
    EXPECT_EQ(game.WaitForExitCode(), 1);
    const fs::directory_iterator homeLogs(home / ".local" / "state" / "ovela");
    ASSERT_NE(homeLogs, fs::directory_iterator());
    EXPECT_NE(ScratchFolder::Read(homeLogs->path()).find("[error]"), std::string::npos);
}

}  // namespace
