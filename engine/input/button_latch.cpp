/*
 * Counts level changes as they arrive and replays them one per Latch by flipping the shown state.
 */
#include "engine/input/button_latch.h"

void ButtonLatch::SetLevel(bool held) {
    if (held == level_) return;
    level_ = held;
    ++pending_;
    // Dropping two keeps the parity: a fifth change leaves 3, still odd.
    if (pending_ > kMaxPending) pending_ -= 2;
}

void ButtonLatch::Latch() {
    down_ = false;
    up_ = false;
    if (pending_ == 0) return;
    --pending_;
    held_ = !held_;
    (held_ ? down_ : up_) = true;
}
