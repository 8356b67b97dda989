#pragma once

#include "engine/input/binding_set.h"
#include "engine/input/button_latch.h"
#include "engine/input/input_keys.h"
#include "platform/input.h"
#include "platform/math.h"

#include <array>

// The sources of player input and the values the game reads from them, latched
// once per frame (see platform/input.h for what the game is promised). Sources
// change as events arrive; nothing the game reads moves until the next Latch.
// Only the bindings of the context in force are heard. Everything lives in
// fixed arrays: a frame allocates nothing.
class InputState {
public:
    // Game controllers connected at once; more are ignored.
    static constexpr int kMaxPads = 4;

    void SetKey(InputKey key, bool down);
    // Any keyboard key went down, whether or not a control is bound to it.
    void NoteKeyPressed() { keyPressedSinceLatch_ = true; }
    // `pad` is a slot in [0, kMaxPads); others are ignored.
    void SetPadButton(int pad, PadButton button, bool down);
    // `value` in [-1, 1] (clamped), y up; the dead zone applies when latched.
    void SetPadAxis(int pad, PadAxis axis, float value);
    // Lets go of everything one pad holds: it was unplugged.
    void ReleasePad(int pad);
    // Lets go of every key, pad input and the pointer button: the window lost
    // focus and will not hear the releases. On-screen controls keep their state.
    void ReleaseDevices();

    void SetVirtualAxis(VirtualAxis axis, float value);
    void SetVirtualButton(VirtualButton button, bool down);

    void SetPointerPosition(Vector2 screenPoint) { pointerNow_ = screenPoint; }
    void SetPointerHeld(bool held) { pointer_.SetLevel(held); }

    // Whatever is held now is not heard in the new context until let go.
    void SetContext(InputContext context);
    InputContext context() const { return context_; }

    const BindingSet& bindings() const { return bindings_; }
    void SetBindings(const BindingSet& bindings);
    // The next input of `device` binds `row` instead of driving anything;
    // Esc cancels. Every input pressed while waiting is heard nowhere until let go.
    void Listen(int row, InputDevice device);
    void StopListening();
    int listeningRow() const { return listenRow_; }
    const RebindOutcome& lastRebind() const { return lastRebind_; }

    // The start of a frame: the reads below change only here.
    void Latch();

    float axis(VirtualAxis axis) const { return axes_[IndexOf(axis)]; }
    bool held(VirtualButton button) const { return buttons_[IndexOf(button)].held(); }
    bool down(VirtualButton button) const { return buttons_[IndexOf(button)].down(); }
    bool up(VirtualButton button) const { return buttons_[IndexOf(button)].up(); }
    Vector2 pointerPosition() const { return pointerLatched_; }
    bool pointerHeld() const { return pointer_.held(); }
    // A key went down between the last two Latches.
    bool anyKeyDown() const { return anyKeyDown_; }

private:
    struct Pad {
        std::array<bool, CountOf<PadButton>()> buttons{};
        std::array<float, CountOf<PadAxis>()> axes{};  // raw, before the dead zone
        // Held across a context change or a wait for a binding: not heard until let go.
        std::array<bool, CountOf<PadInput>()> muted{};
    };

    static bool ValidPad(int pad) { return pad >= 0 && pad < kMaxPads; }
    // Whether the input is pressed now (a stick past half travel), muted or not.
    static bool Pressed(const Pad& pad, PadInput input);
    // Lets go of the mute of every input no longer pressed.
    void Unmute();
    void MuteEverythingHeld();
    // A press while waiting for a binding: true when it was taken for one.
    bool Capture(InputKey key);
    bool Capture(int pad, PadInput input);
    void EndWait(const RebindOutcome& outcome);
    // Recomputes every button's level from its sources, so that a change of
    // one source shows as an edge only when it changes the combined level.
    void RefreshButtons();
    void LatchAxes();

    BindingSet bindings_ = BindingSet::Defaults();
    InputContext context_ = InputContext::Menu;
    int listenRow_ = -1;
    InputDevice listenDevice_ = InputDevice::Keyboard;
    RebindOutcome lastRebind_;

    std::array<bool, CountOf<InputKey>()> keys_{};
    std::array<bool, CountOf<InputKey>()> mutedKeys_{};
    std::array<Pad, kMaxPads> pads_{};
    std::array<float, CountOf<VirtualAxis>()> virtualAxes_{};
    std::array<bool, CountOf<VirtualButton>()> virtualButtons_{};

    std::array<float, CountOf<VirtualAxis>()> axes_{};  // latched, each in [-1, 1]
    std::array<ButtonLatch, CountOf<VirtualButton>()> buttons_{};
    ButtonLatch pointer_;
    Vector2 pointerNow_;      // pixels, origin bottom-left
    Vector2 pointerLatched_;  // pointerNow_ at the last Latch
    bool keyPressedSinceLatch_ = false;
    bool anyKeyDown_ = false;  // keyPressedSinceLatch_ at the last Latch
};
