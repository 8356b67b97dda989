#pragma once

#include "engine/core/engine_system.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/pointer_router.h"

// The UI's place in the frame: pointer presses queued since the last frame are
// delivered at its start, then the keys that move the focus and press it; after every update, fades
// move by the frame's time and vertical layout groups line up their children.
class UiSystem final : public EngineSystem {
public:
    void BeginFrame() override;
    void EndOfUpdates() override;

    PointerRouter& router() { return router_; }
    FocusNavigator& focus() { return focus_; }
    // The button the renderer rings, if the ring shows.
    const Button* focusRing() const { return focus_.shownFocus(); }

    static void ArrangeLayoutGroups();
    static void AdvanceFades();

private:
    PointerRouter router_;
    FocusNavigator focus_;
};
