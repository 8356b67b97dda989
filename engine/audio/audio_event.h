#pragma once

#include "platform/audio.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ref.h"

#include <string_view>

class GameObject;

// How loud and where a sound is heard from the listener.
struct AudioPlacement {
    float gain = 1.0f;  // 0..1, multiplies the request's volume: distance attenuation
    float pan = 0.0f;   // -1 full left .. +1 full right
    bool operator==(const AudioPlacement&) const = default;
};

// The placement of a sound at `position` for the main camera as listener: the
// spatial part attenuates linearly to 0 at `maxDistance` metres and pans by the
// sound's bearing off the camera's right; 1 - spatialBlend of it stays flat.
// Flat (gain 1, pan 0) without a main camera.
AudioPlacement PlaceSound(Vector3 position, float spatialBlend, float maxDistance);

// One request to the audio backend: a sound to start, or a source to silence.
struct AudioEvent {
    enum class Kind {
        Play,     // AudioSource::Play: replaces what the same source played
        OneShot,  // AudioSource::PlayOneShot: over whatever the source plays
        AtPoint,  // AudioSource::PlayClipAtPoint: on a source of its own
        Stop,     // AudioSource::Stop, or the source going away
        Volume,   // AudioSource::SetVolume: the source's own clip now plays at `volume`
    };
    Kind kind = Kind::Play;
    // The clip to play; for Stop, the one that was playing. Requests carry
    // the clip and the object, never copies of their names, so a gunshot in a
    // mission's frame allocates nothing.
    ClipHandle clip;
    ObjectId source;           // the AudioSource component; null for AtPoint
    Ref<GameObject> object;    // its object; absent for AtPoint
    Vector3 position;          // world position of the sound, metres
    float pitch = 1.0f;        // playback speed factor
    float volume = 1.0f;       // 0..1, one-shot volume scale included, before placement
    AudioPlacement placement;  // from the listener when asked; Place moves it later
    bool loop = false;
    double realTime = 0.0;  // Time::realtimeSinceStartup when asked

    std::string_view clipName() const { return clip ? std::string_view(clip->name) : ""; }
};
