#include "engine/desktop/process_memory.h"

#include <algorithm>
#include <cstdlib>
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
