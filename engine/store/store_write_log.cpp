#include "engine/store/store_write_log.h"

#include <csignal>
#include <cstdlib>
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
    const char* killAfter = std::getenv("OVELA_STORE_KILL_AFTER");
    auto log = std::unique_ptr<StoreWriteLog>(
        new StoreWriteLog(descriptor, killAfter ? std::atoll(killAfter) : 0));
    log->Append("open\n");
    return log;
}

StoreWriteLog::~StoreWriteLog() { ::close(descriptor_); }

void StoreWriteLog::Append(std::string_view line) {
    // The harness reads what reached the kernel; a short write would only
    // make it report a damaged log, never a lost key.
    [[maybe_unused]] const ssize_t written = ::write(descriptor_, line.data(), line.size());
    if (++lines_ == killAfter_) ::kill(::getpid(), SIGKILL);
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
