#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

// The errors of writes a file refused, one line a minute at most. A full disk
// or a lost lock fails every write the game makes; a line for each would bury
// the log and fill the disk further, so the lines in between are counted and
// the next line (or the end of the session) says how many there were.
class WriteFailureLog {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kInterval{60};

    // `file` names the file in every line ("the store file \"...\"").
    explicit WriteFailureLog(std::string file, Clock clock = &std::chrono::steady_clock::now);
    ~WriteFailureLog();
    WriteFailureLog(const WriteFailureLog&) = delete;
    WriteFailureLog& operator=(const WriteFailureLog&) = delete;

    // A write of `what` failed for `reason`; `kept` says what became of the change.
    void Failed(std::string_view what, std::string_view reason, std::string_view kept);
    // The file took every change it had refused, and the caller said so: the
    // failures not yet reported lost nothing, so the end of the session
    // does not count them as lost.
    void Recovered() { unreported_ = 0; }

private:
    std::string file_;
    Clock clock_;
    bool logged_ = false;
    std::chrono::steady_clock::time_point lastLine_;
    long long unreported_ = 0;  // failures since the last line
};
