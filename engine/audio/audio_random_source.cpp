#include "platform/audio.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/log.h"

const ClipHandle* RandomAudioSource::Pick(float draw) const {
    float total = 0.0f;
    for (const WeightedClip& entry : clips) {
        if (entry.clip && entry.weight > 0.0f) total += entry.weight;
    }
    if (!(total > 0.0f)) return nullptr;
    // With weights 1 and 3 and a draw of 0.25 the target is 1; the first sum, 1, is not above it,
    // so the second clip wins.
    const float target = draw * total;
    const ClipHandle* last = nullptr;
    float cumulative = 0.0f;
    for (const WeightedClip& entry : clips) {
        if (!entry.clip || !(entry.weight > 0.0f)) continue;
        cumulative += entry.weight;
        last = &entry.clip;
        if (target < cumulative) return last;
    }
    // A draw of exactly 1 (or rounding at the top) lands on the last clip that can play.
    return last;
}

void RandomAudioSource::PlayRandom() {
    if (clips.empty()) return;
    AudioSource* player = source.get();
    if (!player) {
        Log::Warning("The random audio source on \"", name(), "\" has no audio source to play on.");
        return;
    }
    // A list of one needs no draw, and takes none from the game's random
    // source: a weapon with a single sound leaves the others' draws as they were.
    int playable = 0;
    for (const WeightedClip& entry : clips) {
        if (entry.clip && entry.weight > 0.0f) ++playable;
    }
    if (playable == 0) return;
    if (const ClipHandle* picked = Pick(playable == 1 ? 0.0f : Random::value())) {
        player->PlayOneShot(*picked);
    }
}

void RandomAudioSource::Awake() {
    if (!source) source = Ref<AudioSource>(GetComponent<AudioSource>());
}
