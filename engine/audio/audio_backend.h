#pragma once

#include "engine/audio/audio_event.h"
#include "platform/object.h"

// Where sounds go: the mixer in the game, a list in tests and headless runs.
// The engine's AudioSystem owns one; AudioSource and PlayClipAtPoint send it
// every request as it happens.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Submit(const AudioEvent& event) = 0;
    // Once a frame for every enabled source that places its sounds in space:
    // what `source` plays now is heard with `placement`.
    virtual void Place(ObjectId source, AudioPlacement placement) = 0;
    // Once a frame after every update, for the backend's own bookkeeping.
    virtual void Update() {}
};
