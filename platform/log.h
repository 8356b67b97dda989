#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The game's log. Warnings and errors carry fixed texts that tests assert on;
// debug trace lines are for developers and only formatted when someone reads them.
enum class LogLevel { Debug, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace Log {

// Where lines go when no capture is installed: errors and warnings always reach
// stderr, debug lines only when verbose.
void SetVerbose(bool verbose);
bool DebugEnabled();
void Write(LogLevel level, std::string_view text);

template <class... Parts>
void Debug(const Parts&... parts) {
    if (!DebugEnabled()) return;
    std::ostringstream line;
    (line << ... << parts);
    Write(LogLevel::Debug, line.str());
}

template <class... Parts>
void Warning(const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    Write(LogLevel::Warning, line.str());
}

template <class... Parts>
void Error(const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    Write(LogLevel::Error, line.str());
}

}  // namespace Log

// Collects every log line written while it lives (debug lines included) instead
// of printing them. Captures nest; the innermost one receives the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    // True when a line of `level` contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> entries_;
    LogCapture* outer_;
};
