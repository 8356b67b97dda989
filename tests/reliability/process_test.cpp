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

// What the runner cannot do it refuses before playing, saying what it
// wants in words and numbers a person reads.
TEST(RunnerRefusalTest, UnplayableRequestsAreRefusedWithTheirBounds) {
    ScratchFolder folder("ovela-refusals");
    const std::string save = (folder.path() / "save").string();
    constexpr int kUsage = -1;  // the command line's own refusal, with its usage hint
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    } kRefusals[] = {
        {{"--dt", "0"}, kUsage, "584 years"},
        {{"--dt", "1e30"}, kUsage, "584 years"},
        {{"--dt", "1e-12"}, kUsage, "a nanosecond"},
        {{"--scene", "ManagmentPanel", "--bot"}, 2, "\"ManagmentPanel\" is none"},
        {{"--scene", "ManagmentPanel", "--idle"}, 2, "--idle plays a mission"},
        {{"--scene", "ManagmentPanel", "--clock", "2026-03-01T12:00:00Z", "--script", "wait 1e12"},
         1,
         "past the year 2262"},
        {{"--scene", "ManagmentPanel", "--clock", "2026-03-01T12:00:00Z", "--script",
          "hold Dir 9e9"},
         1,
         "at most"},
        {{"--script-file", (folder.path() / "absent.txt").string()}, kUsage, "does not exist"},
        {{"--script", "wait 1", "--script-file", "/dev/null"}, kUsage, "excludes"},
    };
    for (const auto& refusal : kRefusals) {
        std::vector<std::string> arguments{"--data-dir", save};
        arguments.insert(arguments.end(), refusal.arguments.begin(), refusal.arguments.end());
        const fs::path output = folder.path() / "said.txt";
        ChildProcess run(OVELA_SIM_EXE, {arguments, {}, output});
        const int exitCode = run.WaitForExitCode();
        const std::string said = ScratchFolder::Read(output);
        if (refusal.exitCode == kUsage) {
            EXPECT_NE(exitCode, 0) << said;
        } else {
            EXPECT_EQ(exitCode, refusal.exitCode) << said;
        }
        EXPECT_NE(said.find(refusal.says), std::string::npos) << said;
    }
}

// A script too long for one argument is read from a file, one step a line,
// and plays exactly as the same steps given inline.
TEST(RunnerScriptFileTest, AFileOfStepsPlaysAsTheSameStepsInline) {
    ScratchFolder folder("ovela-script-file");
    const fs::path file =
        folder.Write("steps.txt", "select 7\nclick 0\n\nwait 30; click 0\nwait 5\n");
    std::string reports[2];
    for (int run = 0; run < 2; ++run) {
        std::vector<std::string> arguments{
            "--data-dir", (folder.path() / ("save" + std::to_string(run))).string(),
            "--scene",    "ManagmentPanel",
            "--clock",    "2026-03-01T12:00:00Z",
            "--dt",       "0.25"};
        if (run == 0) {
            arguments.insert(arguments.end(), {"--script-file", file.string()});
        } else {
            arguments.insert(arguments.end(),
                             {"--script", "select 7; click 0; wait 30; click 0; wait 5"});
        }
        const fs::path output = folder.path() / "report.txt";
        ChildProcess sim(OVELA_SIM_EXE, {arguments, {}, output});
        EXPECT_EQ(sim.WaitForExitCode(), 0);
        reports[run] = ScratchFolder::Read(output);
    }
    EXPECT_NE(reports[0].find("\"operation\": {\"name\""), std::string::npos) << reports[0];
    EXPECT_EQ(reports[0], reports[1]);
}
