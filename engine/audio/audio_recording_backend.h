#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_event.h"

#include <optional>
#include <string_view>
#include <vector>

// Plays nothing and writes down every request, in order: the default backend of
// tests and headless runs. Reach it through the running engine:
//     Engine::Current().GetSystem<AudioSystem>()->recording()
class RecordingAudioBackend final : public AudioBackend {
public:
    void Submit(const AudioEvent& event) override { events_.push_back(event); }
    void Place(ObjectId source, AudioPlacement placement) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }
    // Requests of `kind`, optionally only those of the clip `clipName`.
    int Count(AudioEvent::Kind kind, std::string_view clipName = {}) const;
    // The last placement given to `source` by Place, if any.
    std::optional<AudioPlacement> LastPlacement(ObjectId source) const;

private:
    struct Placed {
        ObjectId source;
        AudioPlacement placement;
    };
    std::vector<AudioEvent> events_;
    // One entry a source, overwritten every frame: a long headless run does not grow it.
    std::vector<Placed> placed_;
};
