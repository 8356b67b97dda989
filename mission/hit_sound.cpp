/*
 * Subscribes to the damage event of its own object's Health, then answers each hit with music and
 * a one-shot clip.
 */
#include "mission/hit_sound.h"

#include "mission/sea_music.h"
#include "platform/log.h"

void HitSound::Start() {
    if (!source) source = Ref<AudioSource>(GetComponent<AudioSource>());
    health_ = Ref<Health>(GetComponent<Health>());
    if (!health_) {
        Log::Error("HitSound on \"", name(),
                   "\" has no Health on its object: its hits are silent.");
        return;
    }
    health_->onDamage.AddListener(this, &HitSound::Hit);
}

void HitSound::Hit(int) {
    // Comes before the clip test, so a hit without sound still engages the music.
    if (SeaMusic::instance) SeaMusic::instance->Engage();
    if (AudioSource* player = source.get(); player && clip) player->PlayOneShot(clip, volume);
}
