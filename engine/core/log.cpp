/*
 * Routes each log line either to the innermost live LogCapture or to stderr and the optional file,
 * not to both. Captures form a stack: each remembers the one it replaced and restores it when
 * destroyed, so they must end in the reverse order of their creation.
 */
#include "platform/log.h"

#include "engine/core/log_sink.h"

#include <cstdio>

namespace {

bool verbose = false;
LogCapture* capture = nullptr;
std::FILE* fileSink = nullptr;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

namespace Log {

void SetVerbose(bool enabled) { verbose = enabled; }

// True under a capture even when not verbose, because Write stores Debug entries there before it
// looks at `verbose`.
bool DebugEnabled() { return verbose || capture != nullptr; }

void Write(LogLevel level, std::string_view text) {
    if (capture) {
        capture->entries_.push_back({level, std::string(text)});
        return;
    }
    if (level == LogLevel::Debug && !verbose) return;
    // The precision passes the length along, since a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                 text.data());
    if (fileSink) {
        std::fprintf(fileSink, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                     text.data());
        // Flushed line by line: the lines before a crash are the ones wanted.
        std::fflush(fileSink);
    }
}

void SetFileSink(std::FILE* file) { fileSink = file; }

}  // namespace Log

LogCapture::LogCapture() : outer_(capture) { capture = this; }

LogCapture::~LogCapture() { capture = outer_; }

// Matches any part of an entry's text, but the level must be equal.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogEntry& entry : entries_) {
        if (entry.level == level && entry.text.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (const LogEntry& entry : entries_) count += entry.level == level ? 1 : 0;
    return count;
}
