#pragma once

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui.h"

#include <vector>

// Turns pointer presses and releases into button clicks. Input queues them as
// they come; the UI system delivers them in order at the start of the next
// frame, so a click runs before that frame's Starts and Updates.
//
// A point hits the topmost graphic under it (see Canvas and Button in
// platform/ui.h for the order and who catches what). A press remembers the
// button it reached; a release clicks that button only when the release's own
// hit is the same button.
class PointerRouter {
public:
    enum class Phase { Down, Up };

    void Queue(Phase phase, Vector2 screenPoint) { queue_.push_back({phase, screenPoint}); }
    bool hasPending() const { return !queue_.empty(); }
    // Delivers what was queued before the call; presses queued by a click wait
    // for the next delivery.
    void Deliver();

    // What a press at `screenPoint` reaches now.
    struct Hit {
        Button* button = nullptr;    // the interactable button that takes it, if any
        Graphic* graphic = nullptr;  // the graphic that caught or swallowed it, if any
    };
    static Hit HitTest(Vector2 screenPoint);

    // The button holding the press, if it is still there.
    Button* pressed() const { return pressed_.get(); }

private:
    struct PointerEvent {
        Phase phase;
        Vector2 point;
    };

    void Press(Vector2 point);
    void Release(Vector2 point);
    void ClearPressed();

    std::vector<PointerEvent> queue_;
    Ref<Button> pressed_;
};
