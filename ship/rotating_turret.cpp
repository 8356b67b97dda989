#include "ship/rotating_turret.h"

#include "platform/time.h"

namespace Brinora {

namespace {

// Seconds of pause still left that count as over: frame times summed in
// floats drift by far less, so a pause never lasts a frame longer than asked.
constexpr float kPauseTolerance = 1e-4f;

}  // namespace

void RotatingTurret::Update() {
    if (!weapon) return;
    if (!fire || !target) {
        weapon->firing = false;
        return;
    }
    weapon->firing = weapon->hasClearShot();
    dirTimer += Time::deltaTime();
    if (dirTimer >= dirResetInterval) Swing();
    // Before the first swing the aim has not been set; aiming at the target
    // itself keeps the opening burst from going to the world's forward.
    const Vector3 aim = hasSwung_ ? targetPosition : target->position() - transform().position();
    weapon->TurnInDirection(aim);
}

void RotatingTurret::Swing() {
    const Vector3 toTarget = target->position() - transform().position();
    targetPosition =
        Quaternion::AngleAxis(static_cast<float>(currSign) * rotateAngle, Vector3::up()) * toTarget;
    currSign = -currSign;
    dirTimer = 0.0f;
    hasSwung_ = true;
    RestartFiringAfterPause();
}

void RotatingTurret::RestartFiringAfterPause() {
    if (firingPause <= 0.0f) return;
    fire = false;
    pauseLeft_ = firingPause;
    pauseJustBegan_ = true;
}

void RotatingTurret::LateUpdate() {
    if (fire) return;
    if (pauseJustBegan_) {
        pauseJustBegan_ = false;
        return;
    }
    pauseLeft_ -= Time::deltaTime();
    if (pauseLeft_ <= kPauseTolerance) fire = true;
}

}  // namespace Brinora
