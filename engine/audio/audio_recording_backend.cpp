/*
 * Answers questions about the requests logged so far and keeps the latest placement of a source,
 * searching plain vectors from the front.
 */
#include "engine/audio/audio_recording_backend.h"

#include <algorithm>

int RecordingAudioBackend::Count(AudioEvent::Kind kind, std::string_view clipName) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        // An empty clipName matches any clip, so requests that carry no clip cannot be counted by
        // themselves.
        return e.kind == kind && (clipName.empty() || e.clipName() == clipName);
    }));
}

void RecordingAudioBackend::Place(ObjectId source, AudioPlacement placement) {
    for (Placed& entry : placed_) {
        if (entry.source == source) {
            entry.placement = placement;
            return;
        }
    }
    placed_.push_back({source, placement});
}

std::optional<AudioPlacement> RecordingAudioBackend::LastPlacement(ObjectId source) const {
    for (const Placed& entry : placed_) {
        if (entry.source == source) return entry.placement;
    }
    return std::nullopt;
}
