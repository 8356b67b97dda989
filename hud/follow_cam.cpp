/*
 * Follows a tagged target in x and z, keeping its own height: it jumps there at start, then glides
 * after it. The target is searched for by tag whenever none is held.
 */
#include "hud/follow_cam.h"

#include "platform/game_object.h"
#include "platform/time.h"

void FollowCam::Start() { SnapToTarget(); }

bool FollowCam::FindTarget() {
    if (target) return true;
    if (GameObject* found = GameObject::FindWithTag(targetTag)) target = found->transform();
    return static_cast<bool>(target);
}

void FollowCam::SnapToTarget() {
    if (!FindTarget()) return;
    const Vector3 goal = target->position();
    Vector3 at = transform().position();
    at.x = goal.x;
    at.z = goal.z;
    transform().SetPosition(at);
    // SmoothDamp carries these speeds between frames; after a jump, old ones would cause drift.
    velocityX_ = 0.0f;
    velocityZ_ = 0.0f;
}

void FollowCam::LateUpdate() {
    if (!FindTarget()) return;
    const Vector3 goal = target->position();
    Vector3 at = transform().position();
    const float dt = Time::deltaTime();
    at.x = Math::SmoothDamp(at.x, goal.x, velocityX_, smoothTime, dt);
    at.z = Math::SmoothDamp(at.z, goal.z, velocityZ_, smoothTime, dt);
    transform().SetPosition(at);
}
