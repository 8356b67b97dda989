/*
 * Places a pooled rocket at the muzzle and sets it off through Projectile::Fire. LaunchRocket
 * stands apart so that MultiRocketLauncher can call it once for each of its points.
 */
#include "ship/rocket_launcher.h"

#include "platform/game_object.h"
#include "platform/transform.h"
#include "ship/projectile.h"

namespace Brinora {

void RocketLauncher::Start() {
    projectilePool = PoolFromManager(&PoolManager::RocketPool, "PoolManager.RocketPool");
}

void RocketLauncher::FireProjectile() {
    if (!missing_.Check(static_cast<bool>(ProjectilePoint), *this, "ProjectilePoint")) return;
    LaunchRocket(ProjectilePoint->position(), ProjectilePoint->rotation());
    PlayFiringEffect();
}

void RocketLauncher::LaunchRocket(Vector3 position, Quaternion rotation) {
    GameObject* rocket = TakeProjectile(position, rotation);
    // With no rocket to be had, this launch is skipped.
    if (!rocket) return;
    if (auto* projectile = rocket->GetComponent<Projectile>())
        projectile->Fire(DamageAmt, collIgnore.get());
}

}  // namespace Brinora
