/*
 * Sets the engine's pitch from speed: by default 10 m/s gives 1.2.
 */
#include "ship/ship_audio.h"

void ShipAudio::Update() {
    if (!asorce || !rb) return;
    asorce->pitch = Math::Lerp(minPitch, maxPitch, rb->velocity().magnitude() * pitchMultiplier);
}
