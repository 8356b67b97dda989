#pragma once

#include "mission/health.h"
#include "platform/audio.h"
#include "platform/ref.h"

// Plays `clip` on the object's audio source each time its Health is damaged:
// a hit on a vessel or on the player's ship is heard where it lands. Each hit
// also tells the sea's music the fight is on.
class HitSound : public Component {
public:
    ClipHandle clip;
    Ref<AudioSource> source;  // defaults to the source on the same object
    float volume = 1.0f;

    void Start() override;

private:
    void Hit(int damage);

    Ref<Health> health_;
};
