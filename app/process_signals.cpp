#include "app/process_signals.h"

#include <csignal>

namespace {

// Written by the handler, read by the loop: the one kind of object a signal
// handler may touch.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

}  // namespace

namespace ProcessSignals {

void IgnoreFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

void StopOnTermination() {
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
}

bool StopRequested() { return stopRequested != 0; }

}  // namespace ProcessSignals
