#pragma once

#include <cstdint>

// One button's state as the game sees it, frame by frame. Sources change its
// level at any time; Latch, once per frame, shows the next change not yet shown
// as held/down/up. At most one change shows per frame and none is dropped: a
// press and release between two frames show as Down, then Up in the next frame
// (a release and press again as Up, then Down).
class ButtonLatch {
public:
    // Whether any source holds the button now.
    void SetLevel(bool held);
    void Latch();

    bool level() const { return level_; }
    bool held() const { return held_; }
    bool down() const { return down_; }
    bool up() const { return up_; }

private:
    // Changes kept for later frames: two whole taps. Beyond that, a burst from a
    // long stall drops whole taps, so the frames replaying it stay few.
    static constexpr std::uint8_t kMaxPending = 4;

    bool level_ = false;
    // Changes of the level not yet shown; held_ flipped this many times equals
    // level_, so the count's parity always says whether the two differ.
    std::uint8_t pending_ = 0;
    // What the last Latch showed.
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
};
