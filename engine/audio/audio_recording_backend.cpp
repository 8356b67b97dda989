#include "engine/audio/audio_recording_backend.h"

#include <algorithm>

int RecordingAudioBackend::Count(AudioEvent::Kind kind, std::string_view clipName) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return e.kind == kind && (clipName.empty() || e.clipName == clipName);
    }));
}
