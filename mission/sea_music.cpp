#include "mission/sea_music.h"

#include "platform/time.h"

#include <algorithm>

void SeaMusic::Engage() { sinceEngaged_ = 0.0f; }

void SeaMusic::Update() {
    AudioSource* calmLayer = calm.get();
    AudioSource* fightLayer = fight.get();
    if (!calmLayer || !fightLayer || !calmLayer->clip || !fightLayer->clip) return;
    // Started in one frame, the two layers start on the same sample; a layer
    // still being made would start later and out of step, so both wait.
    if (!started_) {
        if (!calmLayer->clip->ready() || !fightLayer->clip->ready()) return;
        calmLayer->loop = true;
        fightLayer->loop = true;
        calmLayer->volume = calmVolume;
        fightLayer->volume = 0.0f;
        calmLayer->Play();
        fightLayer->Play();
        started_ = true;
    }
    // Real time: a paused mission keeps its mood rather than freezing a fade.
    const float step = Time::unscaledDeltaTime();
    sinceEngaged_ += step;
    const bool fighting = sinceEngaged_ < holdSeconds;
    const float rate =
        fighting ? step / std::max(riseSeconds, 1e-3f) : -step / std::max(fallSeconds, 1e-3f);
    intensity_ = std::clamp(intensity_ + rate, 0.0f, 1.0f);
    calmLayer->SetVolume(calmVolume * (1.0f - (1.0f - calmUnderFight) * intensity_));
    fightLayer->SetVolume(fightVolume * intensity_);
}
