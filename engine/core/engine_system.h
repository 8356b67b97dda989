#pragma once

// A part of the engine that joins the frame loop at fixed points: physics,
// navigation, the UI's pointer and fades, audio, asynchronous services. The
// engine owns its systems and calls them in the order they were added
// (engine/engine_systems.cpp).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // Before the frame's first Start: deliver input, complete asynchronous calls.
    virtual void BeginFrame() {}
    // After every FixedUpdate of one fixed step: the physics step and its contacts.
    virtual void FixedStep() {}
    // After LateUpdate: fades, audio bookkeeping, drawing.
    virtual void EndOfUpdates() {}
    // After a scene's objects are built and awake, before any of them starts.
    virtual void SceneLoaded() {}
};
