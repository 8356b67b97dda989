#pragma once

#include "platform/audio.h"
#include "platform/missing_wiring.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "ship/pool_handler.h"
#include "ship/pool_manager.h"

namespace Brinora {

// A gun or launcher: a turret that turns towards a heading within limits, a
// reload timer, a trigger and a way of putting projectiles into the world.
// A controller (the player's or an automatic one) pulls the trigger and
// points the turret; the weapon's own Update fires at most one shot a frame
// when the trigger is held and the reload has run out. The timer keeps
// falling while the trigger is released, so the first shot after a pause
// leaves at once, and it is set (not added to) after a shot, so missed shots
// are never made up.
class Weapon : public Component {
public:
    Ref<Transform> ProjectilePoint;  // the muzzle: projectiles start at its pose
    float FireRate = 1.0f;           // shots per second; <= 0 fires at most once
    int DamageAmt = 0;               // hit points of one hit
    Ref<Collider> collIgnore;        // the launching vessel's hull, never hit by its own shots
    Ref<RandomAudioSource> randomAudioSource;  // optional shot sound
    // Turns to aim. Its parent gives the rest orientation its limits are
    // measured against; without a parent the world's axes do.
    Ref<Transform> turret;
    float turningSpeed = 90.0f;                   // degrees per second
    Vector2 turretXRotationRange{-45.0f, 45.0f};  // pitch (min, max), degrees from the parent
    Vector2 turretYRotationRange{-45.0f, 45.0f};  // yaw (min, max), degrees from the parent
    bool OnlyYRotation = false;                   // aim in the horizontal plane only
    Ref<ParticleSystem> firingEffect;             // muzzle flash; optional
    Ref<PoolHandler> projectilePool;              // bound at Start from the PoolManager
    float m_FireTimer = 0.0f;                     // seconds until the next shot may leave
    bool firing = false;                          // the trigger, written by a controller

    void Fire(bool fire) { firing = fire; }
    // Turns the turret a step towards `point` (world); whether the heading
    // lies within the yaw range, bounds included.
    bool TurnTowardsPoint(Vector3 point);
    // The same for a world direction; a zero one means the world's forward.
    bool TurnInDirection(Vector3 dir);
    // Reload progress: 0 just after a shot, 1 when the next may go, above 1
    // while it idles reloaded. 0 for a weapon that cannot fire again.
    float GetFireTimerPerOne() const;

    // Whether an automatic controller may pull the trigger now.
    virtual bool hasClearShot() = 0;
    // One shot; called by Update. This one only takes a projectile and puts
    // it at the muzzle.
    virtual void FireProjectile();

    void Update() override;

protected:
    // The turn towards a world direction (despite the name the rule is
    // written with).
    bool Turn(Vector3 localDir);
    // A projectile from `projectilePool`, placed at `point` with `rotation`;
    // nullptr when the pool is missing or exhausted (the shot is skipped).
    GameObject* TakeProjectile(Vector3 position, Quaternion rotation);
    // Plays `firingEffect` at the muzzle, if there is one.
    void PlayFiringEffect();
    // The pool `source` of the scene's PoolManager, or absent with one error.
    Ref<PoolHandler> PoolFromManager(Ref<PoolHandler> PoolManager::*pool, const char* field);

    MissingWiring missing_;
};

}  // namespace Brinora
