/*
 * Gathers key, pad and on-screen input as it arrives and turns it into the values the game reads
 * each frame. Every change to a button's sources recomputes the button levels at once, so that
 * ButtonLatch sees short taps, while axes are worked out only in Latch from what is held then.
 * Inputs held across a change of context or bindings, or at the start of a wait for a binding, are
 * muted: their state is still tracked but drives nothing until let go. During a wait, a press goes
 * to Capture, which may bind it to the waiting row.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

float ClampUnit(float value) {
    // std::clamp would hand NaN back, since every comparison with it is false, and it would then
    // spread into the axes.
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

// Keeps whichever of the two has the larger magnitude (the first on a tie).
void KeepLarger(float& best, float candidate) {
    if (std::fabs(candidate) > std::fabs(best)) best = candidate;
}

// A digital device's contribution to one axis: opposite inputs cancel.
struct DigitalPull {
    // Flags rather than a sum, so two keys for the same direction count once: W and Up together
    // give 1, W and S give 0.
    bool positive = false;
    bool negative = false;

    void Add(float direction) { (direction > 0.0f ? positive : negative) = true; }
    float value() const { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }
};

// The stick direction of `axis` whose sign `value` has.
PadInput DirectionOf(PadAxis axis, float value) {
    // Each axis owns two neighbouring directions, the negative one first. For LeftY at 0.7, first
    // is LeftStickLeft + 2 and the sign adds 1, which is LeftStickUp.
    const auto first = IndexOf(PadInput::LeftStickLeft) + 2 * IndexOf(axis);
    return static_cast<PadInput>(first + (value > 0.0f ? 1 : 0));
}

}  // namespace

// Reads the raw axis, before the dead zone. `input` must not be Count, which would pass for a
// stick direction and index past the axes.
bool InputState::Pressed(const Pad& pad, PadInput input) {
    if (!IsStickDirection(input)) return pad.buttons[IndexOf(ButtonOf(input))];
    return pad.axes[IndexOf(AxisOf(input))] * SignOf(input) > kStickPressed;
}

void InputState::SetKey(InputKey key, bool down) {
    if (key >= InputKey::Count) return;
    // The new level is stored first because Unmute below compares the mutes with it: a release
    // clears the key's mute, while a press muted just now stays muted. The mute is set before
    // Capture changes the bindings, so the key does not at once fire the control it was just bound
    // to.
    keys_[IndexOf(key)] = down;
    if (down && listenRow_ >= 0) {
        mutedKeys_[IndexOf(key)] = true;  // heard by the wait only
        Capture(key);
    }
    Unmute();
    RefreshButtons();
}

void InputState::SetPadButton(int pad, PadButton button, bool down) {
    if (!ValidPad(pad) || button >= PadButton::Count) return;
    pads_[pad].buttons[IndexOf(button)] = down;
    if (down && listenRow_ >= 0) {
        // The cast holds because PadInput begins with the buttons in PadButton's order.
        const auto input = static_cast<PadInput>(button);
        pads_[pad].muted[IndexOf(input)] = true;
        Capture(pad, input);
    }
    Unmute();
    RefreshButtons();
}

void InputState::SetPadAxis(int pad, PadAxis axis, float value) {
    if (!ValidPad(pad) || axis >= PadAxis::Count) return;
    const float clamped = ClampUnit(value);
    pads_[pad].axes[IndexOf(axis)] = clamped;
    // Only a push past half travel counts as a choice, so a drifting or barely touched stick
    // cannot bind itself.
    if (listenRow_ >= 0 && std::fabs(clamped) > kStickPressed) {
        const PadInput input = DirectionOf(axis, clamped);
        pads_[pad].muted[IndexOf(input)] = true;
        Capture(pad, input);
    }
    Unmute();
    RefreshButtons();
}

void InputState::ReleasePad(int pad) {
    if (!ValidPad(pad)) return;
    // Clears the mutes with the levels, so a controller plugged into this slot later starts fresh.
    pads_[pad] = Pad{};
    RefreshButtons();
}

void InputState::ReleaseDevices() {
    // The virtual buttons are left out, so RefreshButtons still counts an on-screen control that
    // is held.
    keys_.fill(false);
    mutedKeys_.fill(false);
    pads_.fill(Pad{});
    pointer_.SetLevel(false);
    RefreshButtons();
}

void InputState::SetVirtualAxis(VirtualAxis axis, float value) {
    if (axis >= VirtualAxis::Count) return;
    // Needs no refresh: axes have no edges to catch, and LatchAxes reads this value at the next
    // frame.
    virtualAxes_[IndexOf(axis)] = ClampUnit(value);
}

void InputState::SetVirtualButton(VirtualButton button, bool down) {
    if (button >= VirtualButton::Count) return;
    virtualButtons_[IndexOf(button)] = down;
    RefreshButtons();
}

void InputState::SetContext(InputContext context) {
    // Setting the same context again must not mute, or a caller repeating it would silence the
    // keys being held.
    if (context == context_) return;
    context_ = context;
    // Escape pressed at sea drives Cancel through SeaPause, and in menus Back binds it to Cancel
    // as well. Without the mute, that one press would go on being held as Cancel in the menu it
    // opened.
    MuteEverythingHeld();
    RefreshButtons();
}

void InputState::SetBindings(const BindingSet& bindings) {
    if (bindings == bindings_) return;
    bindings_ = bindings;
    // A key held under its old binding must not fire its new one.
    MuteEverythingHeld();
    RefreshButtons();
}

void InputState::Listen(int row, InputDevice device) {
    if (row < 0 || row >= int(kControlRowCount)) return;
    // A wait already running ends as cancelled before the new one starts. A row out of range
    // returned above and leaves that wait alone.
    if (listenRow_ >= 0) StopListening();
    listenRow_ = row;
    listenDevice_ = device;
    // The press that chose the row (Enter, a pad's A) is let go first.
    MuteEverythingHeld();
    RefreshButtons();
}

void InputState::StopListening() {
    // Without a wait nothing is written, so lastRebind_ keeps the result of the last one.
    if (listenRow_ < 0) return;
    RebindOutcome cancelled;
    cancelled.row = listenRow_;
    cancelled.device = listenDevice_;
    EndWait(cancelled);
}

void InputState::EndWait(const RebindOutcome& outcome) {
    // Each wait ends here, so its outcome is stored in the same step that sets listenRow_ to -1,
    // the mark for no wait.
    lastRebind_ = outcome;
    listenRow_ = -1;
}

bool InputState::Capture(InputKey key) {
    // Tested before the device, so Escape also cancels a wait for a pad input, and it can never be
    // bound through a wait.
    if (key == InputKey::Escape) {
        StopListening();
        return false;
    }
    // A key pressed while a pad input is awaited leaves the wait running; SetKey has already muted
    // it.
    if (listenDevice_ != InputDevice::Keyboard) return false;
    EndWait(bindings_.Bind(listenRow_, key));
    return true;
}

// The slot does not matter: a binding holds for every connected pad.
bool InputState::Capture(int /*pad*/, PadInput input) {
    if (listenDevice_ != InputDevice::Gamepad) return false;
    EndWait(bindings_.Bind(listenRow_, input));
    return true;
}

void InputState::MuteEverythingHeld() {
    // The old mute is kept as well as the new one, so a second change does not free an input still
    // held from the first.
    for (std::size_t k = 0; k < keys_.size(); ++k) mutedKeys_[k] = mutedKeys_[k] || keys_[k];
    for (Pad& pad : pads_) {
        for (std::size_t i = 0; i < pad.muted.size(); ++i) {
            pad.muted[i] = pad.muted[i] || Pressed(pad, static_cast<PadInput>(i));
        }
    }
}

// The reverse of MuteEverythingHeld: a mute lasts only while its input is pressed. For a stick
// direction that ends at half travel, not at the centre.
void InputState::Unmute() {
    for (std::size_t k = 0; k < keys_.size(); ++k) mutedKeys_[k] = mutedKeys_[k] && keys_[k];
    for (Pad& pad : pads_) {
        for (std::size_t i = 0; i < pad.muted.size(); ++i) {
            pad.muted[i] = pad.muted[i] && Pressed(pad, static_cast<PadInput>(i));
        }
    }
}

void InputState::RefreshButtons() {
    // Starts from the on-screen buttons, which neither the context nor a mute silences. Bound
    // inputs are then or-ed in, so with Escape and Start both held for SeaPause, letting go of one
    // leaves Cancel held.
    std::array<bool, CountOf<VirtualButton>()> level = virtualButtons_;
    const auto definitions = ControlRowDefinitions();
    for (std::size_t r = 0; r < definitions.size(); ++r) {
        const ControlRowDefinition& definition = definitions[r];
        if (definition.target.isAxis || definition.row.context != context_) continue;
        bool& held = level[definition.target.index];
        const RowBinding& binding = bindings_.row(r);
        for (const InputKey key : binding.keys) {
            if (key == InputKey::Count) continue;
            held = held || (keys_[IndexOf(key)] && !mutedKeys_[IndexOf(key)]);
        }
        for (const PadInput input : binding.pads) {
            if (input == PadInput::Count) continue;
            for (const Pad& pad : pads_) {
                held = held || (Pressed(pad, input) && !pad.muted[IndexOf(input)]);
            }
        }
    }
    // Levels are passed on only once complete; a half-built level would be queued by the latch as
    // a tap that never happened.
    for (std::size_t i = 0; i < level.size(); ++i) buttons_[i].SetLevel(level[i]);
}

void InputState::Latch() {
    for (ButtonLatch& button : buttons_) button.Latch();
    pointer_.Latch();
    pointerLatched_ = pointerNow_;
    // Reading and clearing in one step makes a key press show in one frame only.
    anyKeyDown_ = std::exchange(keyPressedSinceLatch_, false);
    LatchAxes();
}

void InputState::LatchAxes() {
    // Each stick's dead zone is radial, so it applies to X and Y together.
    std::array<std::array<float, CountOf<PadAxis>()>, kMaxPads> sticks{};
    for (int p = 0; p < kMaxPads; ++p) {
        const auto& raw = pads_[p].axes;
        // Steps over X and Y pairs: x is 0 for the left stick and 2 for the right.
        for (std::size_t x = 0; x + 1 < raw.size(); x += 2) {
            const Vector2 live = ApplyStickDeadzone({raw[x], raw[x + 1]});
            sticks[p][x] = live.x;
            sticks[p][x + 1] = live.y;
        }
    }

    const auto definitions = ControlRowDefinitions();
    for (std::size_t a = 0; a < axes_.size(); ++a) {
        // Opposite directions cancel only within one device: the keyboard and each pad keep a pull
        // of their own, and the strongest wins below.
        DigitalPull keyboard;
        std::array<DigitalPull, kMaxPads> padButtons;
        float analogue = 0.0f;
        for (std::size_t r = 0; r < definitions.size(); ++r) {
            const ControlRowDefinition& definition = definitions[r];
            if (!definition.target.isAxis || definition.target.index != a ||
                definition.row.context != context_)
                continue;
            const float direction = definition.target.direction;
            const RowBinding& binding = bindings_.row(r);
            for (const InputKey key : binding.keys) {
                if (key != InputKey::Count && keys_[IndexOf(key)] && !mutedKeys_[IndexOf(key)])
                    keyboard.Add(direction);
            }
            for (const PadInput input : binding.pads) {
                if (input == PadInput::Count) continue;
                for (int p = 0; p < kMaxPads; ++p) {
                    if (pads_[p].muted[IndexOf(input)]) continue;
                    if (!IsStickDirection(input)) {
                        if (pads_[p].buttons[IndexOf(ButtonOf(input))])
                            padButtons[p].Add(direction);
                        continue;
                    }
                    // One direction of a stick: its travel that way, none the other.
                    const float along = sticks[p][IndexOf(AxisOf(input))] * SignOf(input);
                    // With the left stick's X at -0.5, LeftStickLeft gives 0.5 along and, bound to
                    // direction -1, adds -0.5; LeftStickRight gives 0.
                    KeepLarger(analogue, std::max(0.0f, along) * direction);
                }
            }
        }
        // The order settles ties: keyboard, pad buttons, sticks, then on-screen controls. A key at
        // +1 beats an on-screen -1, while W and S held together give 0 and let a stick at 0.3
        // through.
        float value = keyboard.value();
        for (const DigitalPull& pad : padButtons) KeepLarger(value, pad.value());
        KeepLarger(value, analogue);
        KeepLarger(value, virtualAxes_[a]);
        axes_[a] = ClampUnit(value);
    }
}
