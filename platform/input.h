#pragma once

#include "platform/math.h"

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

// One line of the controls as the options screen lists them.
struct InputBindingLine {
    std::string_view action;    // a localisation key: "Move", "Aim", ...
    std::string_view controls;  // the keys, buttons and sticks that do it, as printed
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

    // What each action is bound to, in the order to list them. Fixed for the
    // whole run, so the span may be kept.
    static std::span<const InputBindingLine> BindingLines();
};
