#pragma once

#include "platform/audio.h"
#include "platform/ref.h"
#include "platform/scene_instance.h"

// The sea's music in two layers that play in step: the calm one while the
// player patrols, and a fight layer that rises over it when hits are heard
// (Engage, called by every HitSound) and falls away once they have stopped
// for a while. Both start together as soon as both clips are ready.
class SeaMusic : public SceneInstance<SeaMusic> {
public:
    Ref<AudioSource> calm;
    Ref<AudioSource> fight;
    float calmVolume = 1.0f;      // the calm layer alone
    float calmUnderFight = 0.6f;  // the calm layer's share once the fight is at full
    float fightVolume = 1.0f;     // the fight layer at full
    float riseSeconds = 1.5f;     // from calm to the full fight
    float fallSeconds = 6.0f;     // and back
    float holdSeconds = 8.0f;     // the fight stays this long after the last hit

    // A hit was heard: the fight is on.
    void Engage();
    // 0 calm .. 1 the fight at full.
    float intensity() const { return intensity_; }

    void Update() override;

private:
    bool started_ = false;
    float intensity_ = 0.0f;
    float sinceEngaged_ = 1e9f;
};
