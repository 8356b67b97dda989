#pragma once

#include "platform/math.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Player input as the game sees it. The window (or a test) delivers it; the
// engine hands pointer presses to the UI at the start of the next frame, in
// the order they came.
//
// Besides the pointer, the game reads named controls that the keyboard, a
// gamepad and on-screen controls all feed (InputNames): the axes "Horizontal",
// "Vertical", "AimX", "AimY" and "CamH", each in [-1, 1], and the buttons "Dir"
// and "Missile".
//
// Frame semantics:
// - Everything read here is latched once, at the start of each frame, before
//   the UI delivers its presses. Every read during one frame sees the same
//   values, whenever the events behind them arrived.
// - GetButtonDown is true in exactly the one frame in which a press is first
//   seen, GetButtonUp in the one frame in which its release is seen. A press
//   and a release that both fall between two frames give Down (and held) in
//   the first frame and Up in the next, so a quick tap is never lost; a release
//   and a new press between two frames likewise give Up, then Down. Changes
//   that pile up during a stall show one a frame, up to two whole taps.
// - SetAxis, SetButtonDown and SetButtonUp called during frame N are seen from
//   frame N+1 on, like any other input.
// - An axis combines its sources: the keyboard (-1, 0 or +1; opposite keys
//   cancel), gamepads (analogue, past a deadzone) and SetAxis. The value of
//   largest magnitude wins. A button is held while any source holds it.
// - A name that is no axis or button reads 0 / false and is logged once.
//
// Bindings. Which key or pad input drives which named control is the player's
// to change, row by row (ControlRows), and is kept per context: at sea the
// pad's B reverses the ship, in a menu (the pause screen included) it goes
// back, and only the bindings of the context in force are heard. A key or
// button held when the context changes is not heard in the new one until it
// is let go, so the press that closes a menu never also reaches the ship.
// On-screen controls (SetAxis, SetButtonDown) are heard in every context.

// Where the player is: steering a ship, or in a menu (the map, every screen
// and dialog, a paused mission).
enum class InputContext : std::uint8_t { Sea, Menu };
enum class InputDevice : std::uint8_t { Keyboard, Gamepad };

// One rebindable control as the settings screen lists it: one direction of an
// axis, or a button, in one context.
struct ControlRow {
    std::string_view id;       // its name in the options file, fixed
    std::string_view caption;  // a language key
    InputContext context;
};

// What a row is bound to on one device: at most two inputs, each the name of a
// key or pad input (a language key such as "Key Space" or "Pad A"; a letter
// or digit stands for itself).
struct BoundInputs {
    std::array<std::string_view, 2> names{};
    int count = 0;
};

// The end of the last wait for a binding.
struct RebindOutcome {
    int row = -1;  // the row that waited; -1 before the first wait
    InputDevice device = InputDevice::Keyboard;
    bool bound = false;           // false: the wait was cancelled (Esc, or another choice)
    std::string_view source;      // the name of what was bound
    int takenFrom = -1;           // the row of the same context that had it, or -1
    std::string_view handedOver;  // what that row was given instead; empty: nothing
};

class Input {
public:
    // Pointers the UI follows at once: 0 is the mouse, the others fingers. Each
    // pointer owns what it pressed (a button, a stick) until it lets go, so
    // several fingers work several controls at once.
    static constexpr int kMaxPointers = 11;
    static constexpr int kMousePointer = 0;

    // A press, a move and a release of one pointer at a screen point (pixels,
    // origin bottom-left); a pointer outside [0, kMaxPointers) is ignored.
    // Cancel lets go of what the pointer holds without clicking: its release
    // will never come (the window lost focus).
    static void PointerDown(int pointer, Vector2 screenPoint);
    static void PointerMove(int pointer, Vector2 screenPoint);
    static void PointerUp(int pointer, Vector2 screenPoint);
    static void PointerCancel(int pointer);

    // The mouse's press and release at a screen point.
    static void PointerDown(Vector2 screenPoint) { PointerDown(kMousePointer, screenPoint); }
    static void PointerUp(Vector2 screenPoint) { PointerUp(kMousePointer, screenPoint); }
    // Press and release at one point: a tap.
    static void Tap(Vector2 screenPoint) {
        PointerDown(screenPoint);
        PointerUp(screenPoint);
    }

    // The pointer's position in screen pixels (origin bottom-left) as last
    // reported before this frame, for hover looks and aiming.
    static Vector2 pointerPosition();
    // Whether the primary mouse button or the first finger down is held; a
    // press and release between two frames hold it for one frame.
    static bool GetPointerHeld();
    // The pointer moved (mouse motion, a finger sliding): the position above,
    // and a drag of whatever the mouse pointer holds.
    static void PointerMove(Vector2 screenPoint);

    static float GetAxis(std::string_view name);
    // Held this frame.
    static bool GetButton(std::string_view name);
    // First seen pressed / released this frame.
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // A keyboard key, bound or not, was first pressed this frame (key repeats
    // are no new presses): for screens that any key moves on.
    static bool anyKeyDown();

    // On-screen controls (virtual sticks and buttons). An axis keeps the value
    // given (clamped to [-1, 1]) until set back to 0; a button stays held from
    // SetButtonDown until SetButtonUp.
    static void SetAxis(std::string_view name, float value);
    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);

    // Every rebindable control, in the order to list them; fixed for the run.
    static std::span<const ControlRow> ControlRows();
    // The row of that id, or -1.
    static int RowOf(std::string_view id);
    static BoundInputs BindingsOf(int row, InputDevice device);
    // The next key (for the keyboard) or pad button or stick direction (for a
    // pad) binds `row` on that device; Esc cancels. The input bound is taken
    // from any other row of the same context, which gets this row's old one
    // if it would otherwise be left with none. Saved at once.
    static void ListenForBinding(int row, InputDevice device);
    static void StopListening();
    // The row waiting for an input, or -1.
    static int listeningRow();
    static const RebindOutcome& lastRebind();
    static void ResetBindings();

    static void SetContext(InputContext context);
    static InputContext context();
};
