#include "engine/store/store_write_log.h"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<StoreWriteLog> StoreWriteLog::FromEnvironment() {
    const char* path = std::getenv("OVELA_STORE_WRITE_LOG");
    if (!path || !*path) return nullptr;
    // O_APPEND: one write() per line lands whole at the end, also across runs.
    const int descriptor = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor < 0) return nullptr;
    long long killAfter = 0;
    int killSignal = SIGKILL;
    if (const char* text = std::getenv("OVELA_STORE_KILL_AFTER")) {
        const char* end = text + std::strlen(text);
        const auto [colon, error] = std::from_chars(text, end, killAfter);
        const bool bad = error != std::errc() ||
                         (colon != end && (*colon != ':' ||
                                           std::from_chars(colon + 1, end, killSignal).ptr != end));
        if (bad) killAfter = 0;
    }
    auto log = std::unique_ptr<StoreWriteLog>(new StoreWriteLog(descriptor, killAfter, killSignal));
    log->Append("open\n");
    return log;
}

StoreWriteLog::~StoreWriteLog() { ::close(descriptor_); }

void StoreWriteLog::Append(std::string_view line) {
    // The harness reads what reached the kernel; a short write would only
    // make it report a damaged log, never a lost key.
    [[maybe_unused]] const ssize_t written = ::write(descriptor_, line.data(), line.size());
    // Raised, not sent: a catchable signal reaches this thread before the
    // call returns, so the stop is asked for at this very line.
    if (++lines_ == killAfter_) std::raise(killSignal_);
}

void StoreWriteLog::BeginInt(std::string_view key, int value) {
    Append("begin\t" + Escaped(key) + "\tint\t" + std::to_string(value) + "\n");
}

void StoreWriteLog::BeginText(std::string_view key, std::string_view value) {
    Append("begin\t" + Escaped(key) + "\ttext\t" + Escaped(value) + "\n");
}

void StoreWriteLog::BeginDeleteAll() { Append("begin-delete-all\n"); }

void StoreWriteLog::Done() { Append("done\n"); }

void StoreWriteLog::BeginTransaction() { Append("transaction\n"); }

void StoreWriteLog::RolledBack() { Append("rolled-back\n"); }
