#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/core/engine_system.h"

#include <memory>

class RecordingAudioBackend;

// Owns the audio backend of the running engine and hands it the requests of
// every AudioSource. Sounds play in real time, so pausing the game (timeScale 0)
// does not cut them.
class AudioSystem final : public EngineSystem {
public:
    // A RecordingAudioBackend when `backend` is empty.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    void EndOfUpdates() override { backend_->Update(); }

    AudioBackend& backend() { return *backend_; }
    // The recording backend, or nullptr when a real one plays.
    RecordingAudioBackend* recording();

    // Sends `event` to the running engine's backend; nothing without an engine.
    static void Submit(const AudioEvent& event);

private:
    std::unique_ptr<AudioBackend> backend_;
};
