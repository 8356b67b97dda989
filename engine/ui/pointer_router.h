#pragma once

#include "platform/input.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui.h"

#include <array>
#include <vector>

// Turns pointer presses and releases into button clicks and stick drags. Input
// queues them as they come; the UI system delivers them in order at the start
// of the next frame, so a click runs before that frame's Starts and Updates.
//
// A point hits the topmost graphic under it (see Canvas, Button and
// VirtualStick in platform/ui.h for the order and who catches what). Each
// pointer remembers the button or stick its press reached: its moves drag that
// stick, and its release clicks that button only when the release's own hit is
// the same button. The queue's storage is kept, so a steady drag allocates nothing.
class PointerRouter {
public:
    enum class Phase { Down, Move, Up, Cancel };

    // A pointer outside [0, Input::kMaxPointers) is dropped.
    void Queue(Phase phase, int pointer, Vector2 screenPoint);
    bool hasPending() const { return !queue_.empty(); }
    // Delivers what was queued before the call; presses queued by a click wait
    // for the next delivery.
    void Deliver();

    // What a press at `screenPoint` reaches now.
    struct Hit {
        Button* button = nullptr;       // the interactable button that takes it, if any
        VirtualStick* stick = nullptr;  // or the interactable stick that takes it
        Graphic* graphic = nullptr;     // the graphic that caught or swallowed it, if any
    };
    static Hit HitTest(Vector2 screenPoint);

    // The button `pointer` holds pressed, if it is still there.
    Button* pressed(int pointer = Input::kMousePointer) const;

private:
    struct PointerEvent {
        Phase phase;
        int pointer;
        Vector2 point;
    };
    // What one pointer holds between its press and its release.
    struct Held {
        Ref<Button> button;
        Ref<VirtualStick> stick;
    };

    void Press(int pointer, Vector2 point);
    void Drag(int pointer, Vector2 point);
    void Release(int pointer, Vector2 point);
    void LetGo(int pointer);

    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> delivering_;  // swapped with queue_, to keep both buffers
    std::array<Held, Input::kMaxPointers> held_;
};
