/*
 * Launches a reusable rocket, thrusts it along its forward axis and ends it in an explosion,
 * whether it strikes something or its life runs out.
 */
#include "ship/projectile.h"

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "ship/pool_manager.h"
#include "ship/vessel_hull.h"

namespace Brinora {

void Projectile::Start() { rb = GetComponent<Rigidbody>(); }

void Projectile::Fire(int damageAmount, Collider* launcher) {
    damage = damageAmount;
    // A reused projectile starts from rest, spin included.
    if (rb) {
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
    }
    // Lifted before the new launcher is exempted: when the same vessel fires again, the reverse
    // order would leave the rocket colliding with it.
    if (launcherColl && myCollider) Physics::IgnoreCollision(*launcherColl, *myCollider, false);
    launcherColl = launcher;
    if (!myCollider) myCollider = GetComponent<Collider>();
    if (launcher && myCollider) Physics::IgnoreCollision(*launcher, *myCollider, true);
    Activate();
}

void Projectile::FixedUpdate() {
    // An impulse ignores the step's length, so thrust grows with the step rate: 2 N·s at 50 steps
    // a second averages 100 N.
    if (rb) rb->AddForce(transform().forward() * propulsiveForce, ForceMode::Impulse);
}

void Projectile::OnCollisionEnter(const Collision& collision) {
    gameObject().SetActive(false);
    // A struck object without Health still sets off the explosion.
    if (auto* health = collision.gameObject().GetComponent<Health>()) health->Damage(damage);
    PlayDestroyParticle();
}

void Projectile::DeactivateObject() {
    LifeSpanObject::DeactivateObject();
    PlayDestroyParticle();
}

void Projectile::PlayDestroyParticle() {
    PoolManager* manager = PoolManager::instance.get();
    PlayFrom(manager ? manager->rocketHitFXPool.get() : nullptr, transform().position(),
             transform().rotation());
}

}  // namespace Brinora
