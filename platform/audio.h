#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registered.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Vector3;

// Sound as the game sees it: clips, sources on objects, and a source that picks
// a clip by weight. The engine's audio backend plays them (or, in tests, writes
// down what was played).

// Which part of the mix a clip plays in. Effects and the interface follow the
// player's effects volume, music the music volume, all of them the master.
enum class AudioBus { Effects, Music, Interface };

// Who keeps a channel when the mix is full. A request finds a free channel or
// takes the oldest one-shot of a lower priority; repeated fire never takes a
// channel from anything, so a hurt whale is heard over any volley.
enum class AudioPriority {
    Repeat,  // weapon fire and hits: many a second, one more or less unheard
    Event,   // what the player must hear: a whale hurt or dead, a sinking, a result, a button
};

// A sound: mono 16-bit PCM, synthesised at start-up and shared. A clip can be
// handed out before its samples are made, so the first frame need not wait for
// them: until ready(), only its maker touches `samples`, its length is 0 and a
// sound asked of it is skipped (a loop starts once it is ready).
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    AudioBus bus = AudioBus::Effects;
    AudioPriority priority = AudioPriority::Event;
    // Copies of this clip that play at once; a request past them is left out
    // quietly. 0 for no cap.
    int maxVoices = 0;

    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // For a clip whose samples come later: called before the clip is shared,
    // then MarkReady once the samples are written, which publishes them to
    // every thread that sees ready().
    void MarkPending() { ready_.store(false, std::memory_order_relaxed); }
    void MarkReady() { ready_.store(true, std::memory_order_release); }

    float length() const {
        return ready() && sampleRate > 0
                   ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                   : 0.0f;
    }

private:
    std::atomic<bool> ready_{true};
};
using ClipHandle = std::shared_ptr<const AudioClip>;

// Clips by name, registered by the content at start-up.
class AudioClips {
public:
    static void Register(ClipHandle clip);
    // The clip, or nullptr with a warning if none has that name.
    static ClipHandle Get(std::string_view name);
};

class AudioSource : public Component, public Registered<AudioSource> {
public:
    ClipHandle clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed factor
    bool loop = false;
    bool playOnAwake = false;
    // 0 plays flat; 1 places the sound in space from the listener (the main
    // camera): quieter with distance and panned to its side. Between, a blend.
    float spatialBlend = 0.0f;
    // Metres: a placed sound fades linearly to silence at this distance. Sounds
    // follow their source and the listener while they play.
    float maxDistance = 500.0f;

    // Plays `clip` from its beginning, replacing what this source played. A
    // source that is disabled or on an inactive object plays nothing (warning).
    void Play();
    void Stop();
    // Sets `volume` and makes the clip started by Play follow it at once: a
    // plain write of `volume` is heard from the next Play.
    void SetVolume(float newVolume);
    // Plays `oneShot` over whatever the source plays, without replacing it.
    void PlayOneShot(const ClipHandle& oneShot, float volumeScale = 1.0f);
    // Whether the clip started by Play is still sounding: until Stop, or for
    // its length divided by the pitch in real seconds (for ever with loop).
    // One-shots do not count.
    bool isPlaying() const;

    // Plays `clip` once at a world point, on a source of its own; flat, as the
    // management screens use it for interface sounds.
    static void PlayClipAtPoint(const ClipHandle& clip, Vector3 position, float volume = 1.0f);

    void Awake() override;
    void OnDisable() override;

private:
    double startedAt_ = -1.0;  // realtime the clip started, < 0 when stopped
};

// Plays one clip of its list, picked at random by weight, on its source: weapon
// shots that do not all sound the same.
class RandomAudioSource : public Component {
public:
    struct WeightedClip {
        ClipHandle clip;
        float weight = 1.0f;  // relative; 0 never plays
    };
    std::vector<WeightedClip> clips;
    Ref<AudioSource> source;  // defaults to the source on the same object

    // Picks through the game's one random source and plays the clip as a
    // one-shot, so quick shots overlap; does nothing for an empty list.
    void PlayRandom();
    // The clip a draw in [0, 1] picks: exposed so a test can walk the weights.
    // nullptr when no clip has a positive weight.
    const ClipHandle* Pick(float draw) const;

    void Awake() override;
};
