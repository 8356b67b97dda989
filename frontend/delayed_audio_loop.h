#pragma once

#include "platform/audio.h"
#include "platform/scene.h"

// A sound that comes back at random intervals (distant surf, a gull): after
// a delay between minDelay and maxDelay seconds of game time it plays its
// source, then waits a new delay, for as long as its object is active.
class DelayedAudioLoop : public Component {
public:
    Ref<AudioSource> asorce;
    float minDelay = 4.0f;
    float maxDelay = 9.0f;

    void Start() override;
    void PlayAudio();

private:
    Routine After(float seconds);
};
