#pragma once

#include "platform/audio.h"
#include "platform/physics.h"

// Makes the engine loop of a ship follow its speed: the pitch runs from
// `minPitch` at rest to `maxPitch` at 1 / `pitchMultiplier` metres per second.
class ShipAudio : public Component {
public:
    Ref<AudioSource> asorce;  // plays the engine loop
    Ref<Rigidbody> rb;        // the ship's body
    float minPitch = 0.8f;
    float maxPitch = 1.6f;
    float pitchMultiplier = 0.05f;  // per metre per second

    void Update() override;
};
