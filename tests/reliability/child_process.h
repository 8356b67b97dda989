#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// A program of the build run as a child process, its output in files, as the
// harnesses need it: started, killed, waited for.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> arguments;    // after the program's own name
        std::vector<std::string> environment;  // NAME=VALUE, added to this process's
        std::filesystem::path output;          // stdout and stderr go here
    };

    ChildProcess(const std::string& program, const Options& options) {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
        // A variable given here replaces the inherited one: getenv finds the
        // first of two, so appending alone would not override.
        std::vector<std::string> env = options.environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view inherited(*entry);
            const std::string_view name = inherited.substr(0, inherited.find('=') + 1);
            bool replaced = false;
            for (const std::string& given : options.environment)
                replaced |= given.starts_with(name);
            if (!replaced) env.emplace_back(inherited);
        }
        std::vector<char*> argp, envp;
        for (std::string& a : argv) argp.push_back(a.data());
        for (std::string& e : env) envp.push_back(e.data());
        argp.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string output = options.output.empty() ? "/dev/null" : options.output.string();
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argp.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // The wait status (see WIFEXITED and friends).
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return status;
    }
    // The exit code, or -signal when a signal ended it.
    int WaitForExitCode() {
        const int status = Wait();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
};

// How many rounds a harness runs: the environment variable's value when set
// (scripts/soak.sh sets large counts), else the small count ctest runs.
inline int RoundsFromEnvironment(const char* variable, int ciCount) {
    const char* text = std::getenv(variable);
    return text && *text ? std::atoi(text) : ciCount;
}
