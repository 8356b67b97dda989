/*
 * Passes sound requests straight to the backend as they are made, and once a frame sends it fresh
 * placements for the spatial sources. The frame pass runs after the updates, and the placements go
 * out before the backend's own Update.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_event.h"
#include "engine/audio/audio_recording_backend.h"
#include "engine/core/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"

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

void AudioSystem::EndOfUpdates() {
    // The list holds bare pointers, so it has to be brought up to date before the loop below
    // follows them.
    if (const std::uint64_t now = GameObject::ActiveSetRevision(); now != sourcesRevision_) {
        sources_.clear();
        GameObject::FindObjectsOfType(sources_);
        sourcesRevision_ = now;
    }
    for (AudioSource* source : sources_) {
        // A flat source sounds the same wherever it is, so it needs no placement.
        if (source->spatialBlend <= 0.0f || !source->isActiveAndEnabled()) continue;
        backend_->Place(source->id(), PlaceSound(source->transform().position(),
                                                 source->spatialBlend, source->maxDistance));
    }
    backend_->Update();
}
