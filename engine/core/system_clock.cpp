/*
 * Provides the platform's Clock from std::chrono::system_clock, whose wall time can jump when the
 * system's time is set.
 */
#include "platform/device.h"

#include <chrono>
#include <memory>

namespace {

class SystemClock final : public Clock {
public:
    SystemTime Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace

std::unique_ptr<Clock> MakeSystemClock() { return std::make_unique<SystemClock>(); }
