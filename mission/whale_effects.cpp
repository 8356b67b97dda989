/*
 * Polls the whale once a frame and turns its state into two effect switches, after Start has found
 * the whale and stopped both.
 */
#include "mission/whale_effects.h"

#include "mission/whale_behaviour.h"

namespace Brinora {

void WhaleEffects::Start() {
    whale = GetComponent<WhaleBehaviour>();
    Show(blow, false);
    Show(blood, false);
}

void WhaleEffects::LateUpdate() {
    if (!whale) return;
    const bool hurt = whale->currState == WhaleBehaviour::BehaviourStates::Hurt;
    // isOnSurface stays set while hurt, so the blow needs its own test.
    Show(blow, whale->isOnSurface && !hurt && !whale->isDying());
    Show(blood, hurt);
}

void WhaleEffects::Show(const Ref<ParticleSystem>& effect, bool on) {
    if (!effect || effect->isEmitting() == on) return;
    if (on) {
        effect->Play();
    } else {
        effect->Stop();
    }
}

}  // namespace Brinora
