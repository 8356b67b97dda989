#include "ship/machine_gun.h"

#include "platform/game_object.h"
#include "platform/transform.h"
#include "ship/bullet.h"
#include "ship/vessel_hull.h"

namespace Brinora {

void MachineGun::Start() {
    projectilePool = PoolFromManager(&PoolManager::MGBulletPool, "PoolManager.MGBulletPool");
}

void MachineGun::FireProjectile() {
    if (!missing_.Check(static_cast<bool>(ProjectilePoint), *this, "ProjectilePoint")) return;
    const Vector3 muzzle = ProjectilePoint->position();
    GameObject* tracer = TakeProjectile(muzzle, ProjectilePoint->rotation());
    // Without a tracer the shot is skipped whole, so what the player sees
    // never disagrees with the damage dealt.
    if (!tracer) return;
    RaycastHit hit;
    const bool struck =
        Physics::Raycast(muzzle, ProjectilePoint->forward(), hit, maxDistance, bulletHitLayer);
    if (auto* bullet = tracer->GetComponent<Bullet>())
        bullet->Fire(struck ? hit.distance : maxDistance);
    if (struck && hit.collider) {
        if (auto* health = hit.collider->GetComponent<Health>()) health->Damage(DamageAmt);
    }
    PlayFiringEffect();
}

}  // namespace Brinora
