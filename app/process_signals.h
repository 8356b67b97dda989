#pragma once

// How the executables answer the signals a desktop sends them.
namespace ProcessSignals {

// A write past a file-size limit (ulimit -f) must fail as a write error the
// store reports, not kill the game with SIGXFSZ before it can say why.
void IgnoreFileSizeLimit();

// SIGTERM and SIGINT ask the game to stop: the frame in progress finishes,
// the store is closed and the process exits 0. The window's own loop learns
// of them from SDL; the headless runner polls StopRequested between frames.
void StopOnTermination();
bool StopRequested();

}  // namespace ProcessSignals
