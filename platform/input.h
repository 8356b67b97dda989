#pragma once

#include "platform/math.h"

// Player input as the game sees it. The window (or a test) delivers it; the
// engine hands pointer presses to the UI at the start of the next frame, in
// the order they came.
class Input {
public:
    // A press and a release at a screen point (pixels, origin bottom-left).
    static void PointerDown(Vector2 screenPoint);
    static void PointerUp(Vector2 screenPoint);
    // Press and release at one point: a tap.
    static void Tap(Vector2 screenPoint) {
        PointerDown(screenPoint);
        PointerUp(screenPoint);
    }
};
