#pragma once

#include "platform/ref.h"
#include "ship/life_span_object.h"

class Collider;
class Rigidbody;

namespace Brinora {

// A rocket: a rigid body pushed along its forward axis by an impulse every
// physics step, that explodes and deals its damage to what it strikes, or
// explodes where its life ends. It never touches the collider of the vessel
// that launched it; the next launch, by whichever vessel, lifts that again.
class Projectile : public LifeSpanObject {
public:
    float propulsiveForce = 0.0f;  // N·s added along the forward axis every physics step
    Ref<Rigidbody> rb;             // bound at its start
    int damage = 0;                // hit points, set by each launch
    Ref<Collider> launcherColl;    // the launching vessel's collider, kept until the next launch
    Ref<Collider> myCollider;      // bound at the first launch

    // A launch from where the launcher placed it. `launcher` may be null.
    void Fire(int damageAmount, Collider* launcher);
    void DeactivateObject() override;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

protected:
    // An explosion from the pool, where the projectile is.
    void PlayDestroyParticle();
};

}  // namespace Brinora
