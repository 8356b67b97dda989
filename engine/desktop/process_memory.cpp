#include "engine/desktop/process_memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using CounterFunction = std::uint64_t (*)();

CounterFunction FindCounter() {
    // Looked up once: dlsym may allocate, the frames that ask must not.
    static const auto counter =
        reinterpret_cast<CounterFunction>(dlsym(RTLD_DEFAULT, "OvelaHeapAllocations"));
    return counter;
}

CounterFunction FindProcessCounter() {
    static const auto counter =
        reinterpret_cast<CounterFunction>(dlsym(RTLD_DEFAULT, "OvelaProcessHeapAllocations"));
    return counter;
}

}  // namespace

std::int64_t ProcessMemory::ResidentKilobytes() {
    const int file = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) return 0;
    char text[128] = {};
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (length <= 0) return 0;
    // "size resident shared ...", in pages.
    char* end = nullptr;
    std::strtoll(text, &end, 10);
    const long long pages = std::strtoll(end, nullptr, 10);
    return pages * (::sysconf(_SC_PAGESIZE) / 1024);
}

std::int64_t ProcessMemory::PeakResidentKilobytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return ResidentKilobytes();
    // The kernel raises its high-water mark (KiB on Linux) only now and then,
    // so it can lag the current size read from statm: a peak is at least that.
    return std::max<std::int64_t>(usage.ru_maxrss, ResidentKilobytes());
}

std::int64_t ProcessMemory::ThreadHeapAllocations() {
    const CounterFunction counter = FindCounter();
    return counter ? static_cast<std::int64_t>(counter()) : -1;
}

std::int64_t ProcessMemory::ProcessHeapAllocations() {
    const CounterFunction counter = FindProcessCounter();
    return counter ? static_cast<std::int64_t>(counter()) : -1;
}

double ProcessMemory::SecondsSinceProcessStart() {
    const int file = ::open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
    if (file < 0) return -1.0;
    char text[1024] = {};
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (length <= 0) return -1.0;
    // The program's name (field 2) may hold spaces and parentheses: count the
    // fields from the last ')'. The start time is field 22, the 20th after it.
    const char* at = std::strrchr(text, ')');
    if (!at) return -1.0;
    for (int field = 2; field < 22 && at; ++field) at = std::strchr(at + 1, ' ');
    if (!at) return -1.0;
    const double startTicks = std::strtod(at + 1, nullptr);
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    // The kernel counts the start from boot, suspended time included.
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    const double nowSeconds =
        static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return nowSeconds - startTicks / static_cast<double>(ticksPerSecond);
}
