/*
 * Merges keyboard, pads, pointer and on-screen controls into the values the game reads. Setters
 * store raw state; those that can affect a button call RefreshButtons at once, which queues edges
 * in the ButtonLatches. Axes wait instead: LatchAxes works them out from whatever the sources hold
 * when Latch runs. So a key tapped and released between two frames still shows on a button but
 * leaves no trace on an axis.
 */
#include "engine/input/input_state.h"

#include "engine/input/input_bindings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

float ClampUnit(float value) {
    // std::clamp would hand NaN back, since its comparisons with NaN are all false.
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

// Keeps whichever of the two has the larger magnitude (the first on a tie).
void KeepLarger(float& best, float candidate) {
    if (std::fabs(candidate) > std::fabs(best)) best = candidate;
}

// A digital device's contribution to one axis: opposite inputs cancel.
struct DigitalPull {
    bool positive = false;
    bool negative = false;

    void Add(float direction) { (direction > 0.0f ? positive : negative) = true; }
    // Flags rather than a sum: A and Left held together give -1, not -2, and A with D gives 0.
    float value() const { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }
};

}  // namespace

void InputState::SetKey(InputKey key, bool down) {
    if (key >= InputKey::Count) return;
    keys_[IndexOf(key)] = down;
    RefreshButtons();
}

void InputState::SetPadButton(int pad, PadButton button, bool down) {
    if (!ValidPad(pad) || button >= PadButton::Count) return;
    pads_[pad].buttons[IndexOf(button)] = down;
    RefreshButtons();
}

void InputState::SetPadAxis(int pad, PadAxis axis, float value) {
    if (!ValidPad(pad) || axis >= PadAxis::Count) return;
    pads_[pad].axes[IndexOf(axis)] = ClampUnit(value);
    RefreshButtons();
}

void InputState::ReleasePad(int pad) {
    if (!ValidPad(pad)) return;
    pads_[pad] = Pad{};
    RefreshButtons();
}

void InputState::ReleaseDevices() {
    keys_.fill(false);
    pads_.fill(Pad{});
    pointer_.SetLevel(false);
    // One refresh after everything is cleared, so a button sees at most one change of level.
    RefreshButtons();
}

void InputState::SetVirtualAxis(VirtualAxis axis, float value) {
    if (axis >= VirtualAxis::Count) return;
    // No refresh needed, as only LatchAxes reads this: of several values set in one frame, the
    // last counts.
    virtualAxes_[IndexOf(axis)] = ClampUnit(value);
}

void InputState::SetVirtualButton(VirtualButton button, bool down) {
    if (button >= VirtualButton::Count) return;
    virtualButtons_[IndexOf(button)] = down;
    RefreshButtons();
}

void InputState::RefreshButtons() {
    // Starts from the on-screen buttons and ORs in each bound source. With Space and a pad's A
    // both held, letting go of Space leaves Missile true, SetLevel sees no change, and no Up is
    // shown.
    std::array<bool, CountOf<VirtualButton>()> level = virtualButtons_;
    for (const Binding& binding : Bindings()) {
        if (binding.target.isAxis) continue;
        bool& held = level[binding.target.index];
        switch (binding.source.kind) {
            case SourceKind::Key:
                held = held || keys_[binding.source.code];
                break;
            case SourceKind::PadButton:
                for (const Pad& pad : pads_) held = held || pad.buttons[binding.source.code];
                break;
            case SourceKind::PadAxis:
                // A stick bound to a button presses it past half travel.
                for (const Pad& pad : pads_) {
                    held = held || std::fabs(pad.axes[binding.source.code]) > 0.5f;
                }
                break;
        }
    }
    for (std::size_t i = 0; i < level.size(); ++i) buttons_[i].SetLevel(level[i]);
}

void InputState::Latch() {
    for (ButtonLatch& button : buttons_) button.Latch();
    pointer_.Latch();
    pointerLatched_ = pointerNow_;
    // Reads and clears in one step, so a press shows for one frame only.
    anyKeyDown_ = std::exchange(keyPressedSinceLatch_, false);
    LatchAxes();
}

void InputState::LatchAxes() {
    // Each stick's dead zone is radial, so it applies to X and Y together.
    std::array<std::array<float, CountOf<PadAxis>()>, kMaxPads> sticks{};
    for (int p = 0; p < kMaxPads; ++p) {
        const auto& raw = pads_[p].axes;
        // Steps by whole sticks, relying on PadAxis listing each X just before its Y.
        for (std::size_t x = 0; x + 1 < raw.size(); x += 2) {
            const Vector2 live = ApplyStickDeadzone({raw[x], raw[x + 1]});
            sticks[p][x] = live.x;
            sticks[p][x + 1] = live.y;
        }
    }

    for (std::size_t a = 0; a < axes_.size(); ++a) {
        DigitalPull keyboard;
        // One pull per pad, so opposite shoulders cancel only on the same pad. Held on two
        // different pads they tie at magnitude 1, and the lower slot wins.
        std::array<DigitalPull, kMaxPads> padButtons;
        float analogue = 0.0f;
        for (const Binding& binding : Bindings()) {
            if (!binding.target.isAxis || binding.target.index != a) continue;
            const std::uint8_t code = binding.source.code;
            switch (binding.source.kind) {
                case SourceKind::Key:
                    if (keys_[code]) keyboard.Add(binding.direction);
                    break;
                case SourceKind::PadButton:
                    for (int p = 0; p < kMaxPads; ++p) {
                        if (pads_[p].buttons[code]) padButtons[p].Add(binding.direction);
                    }
                    break;
                case SourceKind::PadAxis:
                    for (int p = 0; p < kMaxPads; ++p) {
                        KeepLarger(analogue, sticks[p][code] * binding.direction);
                    }
                    break;
            }
        }
        // Sources compete rather than add: A held against a stick at +0.5 gives -1, while A and D
        // together give 0 and let the stick's 0.5 through. On a tie the earlier one stays, in the
        // order keyboard, pad buttons, sticks, on-screen.
        float value = keyboard.value();
        for (const DigitalPull& pad : padButtons) KeepLarger(value, pad.value());
        KeepLarger(value, analogue);
        KeepLarger(value, virtualAxes_[a]);
        axes_[a] = ClampUnit(value);
    }
}
