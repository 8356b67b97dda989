/*
 * Waits for the object's Health to raise onDie, then leaves a clone of the template in its place.
 */
#include "mission/death_effect.h"

#include "mission/vessel_arms.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace Brinora {

void DeathEffect::Start() {
    health = GetComponent<Health>();
    if (missing_.Check(static_cast<bool>(health), *this, "Health"))
        health->onDie.AddListener(this, &DeathEffect::Die);
}

void DeathEffect::Die() {
    // Only the explosion depends on the template; without one the vessel is still destroyed.
    if (missing_.Check(static_cast<bool>(deathEffect), *this, "deathEffect")) {
        GameObject& explosion =
            Instantiate(*deathEffect, transform().position(), transform().rotation());
        if (auto* life = explosion.GetComponent<LifeSpanObject>()) life->Activate();
    }
    Destroy(gameObject());
}

}  // namespace Brinora
