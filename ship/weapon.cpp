#include "ship/weapon.h"

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "progress/global_functions.h"

#include <algorithm>
#include <limits>

namespace Brinora {

namespace {

// Seconds of reload still left that count as run out: frame times summed in
// floats drift by far less, and no frame is this short, so a shot leaves on
// the first frame at which its reload has passed, never one frame late.
constexpr float kReloadTolerance = 1e-4f;
// Degrees by which a requested yaw may stray past a limit and still count as
// on it: a heading built exactly on the limit comes back from the Euler
// decomposition a few millionths off.
constexpr float kYawLimitTolerance = 1e-3f;

}  // namespace

bool Weapon::TurnTowardsPoint(Vector3 point) {
    if (!missing_.Check(static_cast<bool>(turret), *this, "turret")) return false;
    return Turn(point - turret->position());
}

bool Weapon::TurnInDirection(Vector3 dir) { return Turn(dir); }

float Weapon::GetFireTimerPerOne() const {
    if (FireRate <= 0.0f) return 0.0f;
    const float reload = 1.0f / FireRate;
    return (reload - m_FireTimer) / reload;
}

void Weapon::Update() {
    m_FireTimer -= Time::deltaTime();
    if (m_FireTimer > kReloadTolerance || !firing) return;
    FireProjectile();
    if (randomAudioSource) randomAudioSource->PlayRandom();
    m_FireTimer = FireRate > 0.0f ? 1.0f / FireRate : std::numeric_limits<float>::infinity();
}

bool Weapon::Turn(Vector3 localDir) {
    if (!missing_.Check(static_cast<bool>(turret), *this, "turret")) return false;
    Vector3 direction = localDir;
    if (OnlyYRotation) direction.y = 0.0f;
    const Quaternion look = direction.sqrMagnitude() > 0.0f
                                ? Quaternion::LookRotation(direction, Vector3::up())
                                : Quaternion::identity();
    const Transform* parent = turret->parent();
    const Quaternion rest = parent ? parent->rotation() : Quaternion::identity();
    const Vector3 euler = (rest.inverse() * look).eulerAngles();
    const float pitch = GlobalFunctions::Wrap180(euler.x);
    const float yaw = GlobalFunctions::Wrap180(euler.y);
    const float clampedPitch = std::clamp(pitch, turretXRotationRange.x, turretXRotationRange.y);
    const float clampedYaw = std::clamp(yaw, turretYRotationRange.x, turretYRotationRange.y);
    const Quaternion goal = Quaternion::Euler(clampedPitch, clampedYaw, euler.z);
    turret->SetLocalRotation(
        Quaternion::RotateTowards(turret->localRotation(), goal, turningSpeed * Time::deltaTime()));
    return std::abs(yaw - clampedYaw) <= kYawLimitTolerance;
}

void Weapon::FireProjectile() {
    if (!missing_.Check(static_cast<bool>(ProjectilePoint), *this, "ProjectilePoint")) return;
    TakeProjectile(ProjectilePoint->position(), ProjectilePoint->rotation());
}

GameObject* Weapon::TakeProjectile(Vector3 position, Quaternion rotation) {
    if (!missing_.Check(static_cast<bool>(projectilePool), *this, "projectilePool")) return nullptr;
    GameObject* projectile = projectilePool->GetPooledObject();
    if (!projectile) return nullptr;  // exhausted: the pool has warned once
    projectile->transform().SetPosition(position);
    projectile->transform().SetRotation(rotation);
    return projectile;
}

void Weapon::PlayFiringEffect() {
    if (!firingEffect || !ProjectilePoint) return;
    firingEffect->transform().SetPosition(ProjectilePoint->position());
    firingEffect->transform().SetRotation(ProjectilePoint->rotation());
    firingEffect->Play();
}

Ref<PoolHandler> Weapon::PoolFromManager(Ref<PoolHandler> PoolManager::*pool, const char* field) {
    PoolManager* manager = PoolManager::instance.get();
    if (!missing_.Check(manager != nullptr, *this, "PoolManager")) return nullptr;
    Ref<PoolHandler> found = manager->*pool;
    missing_.Check(static_cast<bool>(found), *this, field);
    return found;
}

}  // namespace Brinora
