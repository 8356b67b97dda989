// Asks each program to stop (SIGINT and SIGTERM in turn) at every write of a
// scripted run, by write count: the store's write log raises the signal in
// the child as that write begins (OVELA_STORE_KILL_AFTER=LINE:SIGNAL). Every stop must
// end the run the way closing the window does: exit 0, the store closed (no
// WAL left behind), and the runner's report printed.
#include "tests/reliability/child_process.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ScriptedRun {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;  // besides --data-dir
    bool reports;                        // prints a JSON report on exit
};

// The log's line number (from 1) of each write's begin.
std::vector<int> BeginLines(const fs::path& log) {
    std::istringstream lines(ScratchFolder::Read(log));
    std::vector<int> begins;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.starts_with("begin")) begins.push_back(number);
    }
    return begins;
}

// One run of `run` in its own folder, stopped by `signal` right after line
// `line` of its write log, a write's begin (0: never).
class StoppedRun {
public:
    StoppedRun(const ScriptedRun& run, int write, int line, int signal) : write_(write) {
        std::vector<std::string> arguments{"--data-dir", save().string()};
        arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
        std::vector<std::string> environment{"OVELA_STORE_WRITE_LOG=" + log().string()};
        if (line > 0) {
            environment.push_back("OVELA_STORE_KILL_AFTER=" + std::to_string(line) + ":" +
                                  std::to_string(signal));
        }
        child_ = std::make_unique<ChildProcess>(
            run.program, ChildProcess::Options{arguments, environment, output()});
    }

    int Wait() { return child_->WaitForExitCode(); }
    fs::path save() const { return folder_.path() / "save"; }
    fs::path log() const { return folder_.path() / "writes.log"; }
    fs::path output() const { return folder_.path() / "out.txt"; }
    int write() const { return write_; }

private:
    ScratchFolder folder_{"ovela-stop"};
    int write_;
    std::unique_ptr<ChildProcess> child_;
};

TEST(StopHarness, EveryStopAtEveryWriteEndsTheRunCleanly) {
    const std::string clock = "--clock=2026-03-01T12:00:00Z";
    const std::vector<ScriptedRun> runs{
        {"runner on the map",
         OVELA_SIM_EXE,
         {"--scene", "ManagmentPanel", clock, "--dt", "1", "--script",
          "select 8; click 0; select 0; click 0; select 1; click 0; wait 60; close 3600; "
          "select 2; click 0; wait 60"},
         true},
        {"runner at sea, to the booking",
         OVELA_SIM_EXE,
         {"--scene", "Ocean 5", "--set-int", "GameplayTutorial=1", clock, "--dt", "0.1", "--script",
          "axis Vertical 1; wait 140; axis Vertical 0; wait 30"},
         true},
        {"game on the map",
         OVELA_GAME_EXE,
         {"--scene", "ManagmentPanel", "--frames", "60", "--size", "320x240"},
         false},
        {"game at sea",
         OVELA_GAME_EXE,
         {"--scene", "Ocean 5", "--frames", "60", "--size", "320x240"},
         false},
    };
    // Children side by side: each run is short, but there is one per write.
    constexpr int kAtOnce = 6;
    int stops = 0;
    int unclean = 0;
    for (const ScriptedRun& run : runs) {
        SCOPED_TRACE(run.name);
        StoppedRun whole(run, 0, 0, 0);
        ASSERT_EQ(whole.Wait(), 0) << ScratchFolder::Read(whole.output());
        const std::vector<int> begins = BeginLines(whole.log());
        const int writes = static_cast<int>(begins.size());
        ASSERT_GT(writes, 3) << "the run writes to its store";
        for (int first = 1; first <= writes; first += kAtOnce) {
            std::vector<std::unique_ptr<StoppedRun>> batch;
            for (int write = first; write < first + kAtOnce && write <= writes; ++write) {
                batch.push_back(std::make_unique<StoppedRun>(run, write, begins[write - 1],
                                                             write % 2 ? SIGINT : SIGTERM));
            }
            for (const auto& stopped : batch) {
                ++stops;
                const int code = stopped->Wait();
                const std::string said = ScratchFolder::Read(stopped->output());
                EXPECT_GE(static_cast<int>(BeginLines(stopped->log()).size()), stopped->write())
                    << "the stop was asked for";
                const bool clean = code == 0 &&
                                   !fs::exists(stopped->save() / "progress.sqlite-wal") &&
                                   (!run.reports || said.find("{\"scene\"") != std::string::npos);
                if (clean) continue;
                ++unclean;
                ADD_FAILURE() << strsignal(stopped->write() % 2 ? SIGINT : SIGTERM) << " at write "
                              << stopped->write() << " of " << writes << ": exit " << code << "\n"
                              << said.substr(0, 600);
            }
        }
    }
    std::printf("stop harness: %d stops, %d not clean\n", stops, unclean);
}

}  // namespace
