#pragma once

#include "engine/core/engine_system.h"

// Moves every active trail and particle system once a frame, after all
// updates and routines, so effects start from where their objects ended the
// frame. Effects run in scaled time: a paused game freezes them.
class EffectsSystem final : public EngineSystem {
public:
    void EndOfUpdates() override;
};
