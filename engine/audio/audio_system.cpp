#include "engine/audio/audio_system.h"

#include "engine/audio/audio_event.h"
#include "engine/audio/audio_recording_backend.h"
#include "engine/core/engine.h"

#include <utility>

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>()) {}

RecordingAudioBackend* AudioSystem::recording() {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void AudioSystem::Submit(const AudioEvent& event) {
    if (!Engine::HasCurrent()) return;
    if (auto* audio = Engine::Current().GetSystem<AudioSystem>()) audio->backend().Submit(event);
}
