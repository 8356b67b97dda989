#pragma once

#include "engine/core/engine_system.h"
#include "engine/ui/pointer_router.h"

// The UI's place in the frame: pointer presses queued since the last frame are
// delivered at its start; after every update, fades move by the frame's time
// and vertical layout groups line up their children.
class UiSystem final : public EngineSystem {
public:
    void BeginFrame() override;
    void EndOfUpdates() override;

    PointerRouter& router() { return router_; }

    static void ArrangeLayoutGroups();
    static void AdvanceFades();

private:
    PointerRouter router_;
};
