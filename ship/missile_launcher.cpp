/*
 * Launches pooled missiles at the current target, loading each with this launcher's settings
 * first.
 */
#include "ship/missile_launcher.h"

#include "platform/game_object.h"
#include "ship/missile.h"

namespace Brinora {

void MissileLauncher::Start() {
    TargetBasedWeapons::Start();
    projectilePool = PoolFromManager(&PoolManager::MissilePool, "PoolManager.MissilePool");
}

void MissileLauncher::FireProjectile() {
    if (!missing_.Check(static_cast<bool>(ProjectilePoint), *this, "ProjectilePoint")) return;
    GameObject* taken = TakeProjectile(ProjectilePoint->position(), ProjectilePoint->rotation());
    // With no missile to launch, the firing effect is skipped too.
    if (!taken) return;
    if (auto* missile = taken->GetComponent<Missile>()) {
        // Set on every launch, before Fire, because a pooled missile still carries the values of
        // its previous flight.
        missile->turningSpeed = missileTurnSpeed;
        missile->minDrag = minDrag;
        missile->maxDrag = maxDrag;
        missile->Fire(target.get(), DamageAmt, collIgnore.get());
    }
    PlayFiringEffect();
}

}  // namespace Brinora
