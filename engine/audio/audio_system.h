#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/core/engine_system.h"

#include <cstdint>
#include <memory>
#include <vector>

class RecordingAudioBackend;

// Owns the audio backend of the running engine and hands it the requests of
// every AudioSource. Sounds play in real time, so pausing the game (timeScale 0)
// does not cut them.
class AudioSystem final : public EngineSystem {
public:
    // A RecordingAudioBackend when `backend` is empty.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // Places every spatial source's sounds from where it and the listener are
    // now, then lets the backend keep its books.
    void EndOfUpdates() override;

    AudioBackend& backend() { return *backend_; }
    // The recording backend, or nullptr when a real one plays.
    RecordingAudioBackend* recording();

    // Sends `event` to the running engine's backend; nothing without an engine.
    static void Submit(const AudioEvent& event);

private:
    std::unique_ptr<AudioBackend> backend_;
    // Collected again only when the scene's active set has changed: a walk with
    // a dynamic_cast per component, every frame, was most of a quiet frame.
    std::vector<AudioSource*> sources_;
    std::uint64_t sourcesRevision_ = 0;
};
