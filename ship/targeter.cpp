#include "ship/targeter.h"

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brinora {

namespace {

// Room for this many candidates before the list has to grow.
constexpr std::size_t kUsualCandidates = 16;

bool IsCandidate(const Collider& collider, const std::string& tag) {
    return !collider.isTrigger() && collider.CompareTag(tag);
}

}  // namespace

void Targeter::Awake() { targetsInRange.reserve(kUsualCandidates); }

void Targeter::Start() { acquireTimer = TrgtAcquireTime; }

void Targeter::OnTriggerEnter(Collider& other) {
    if (IsCandidate(other, targetTag)) targetsInRange.push_back(&other.transform());
}

void Targeter::OnTriggerExit(Collider& other) {
    if (!IsCandidate(other, targetTag)) return;
    Transform& node = other.transform();
    RemoveFirst(&node);
    if (target_ != &node) return;
    acquireTimer = TrgtAcquireTime;
    // Listeners still see the target that is leaving.
    onLostTarget.Raise();
    target_ = nullptr;
    acquireTimer = TrgtAcquireTime;
}

void Targeter::DeselectCurrTrgt() {
    acquireTimer = TrgtAcquireTime;
    RemoveFirst(target_.get());
    target_ = nullptr;
    onLostTarget.Raise();
}

float Targeter::getTargetLockStrength() const {
    // Without a delay every lock is complete at once.
    if (TrgtAcquireTime == 0.0f) return acquireTimer > 0.0f ? 1.0f : 0.0f;
    return acquireTimer / TrgtAcquireTime;
}

Transform* Targeter::GetNearestTarget() {
    const Vector3 here = transform().position();
    Transform* nearest = nullptr;
    float best = 0.0f;
    for (std::size_t i = targetsInRange.size(); i-- > 0;) {
        Transform* candidate = targetsInRange[i].get();
        if (!candidate) {
            targetsInRange.erase(targetsInRange.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float distance = Vector3::Distance(here, candidate->position());
        // Walking from the last entry, only a strictly nearer one replaces the kept one.
        if (!nearest || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

void Targeter::Update() {
    if (!target_ && !targetsInRange.empty()) {
        acquireTimer -= Time::deltaTime();
        if (acquireTimer <= 0.0f) {
            target_ = GetNearestTarget();
            if (target_) {
                onAcquiredTarget.Raise(*target_);
                hasTarget = true;
            } else if (hasTarget) {
                hasTarget = false;
                onLostTarget.Raise();
            }
        }
    }
    // Angle limits: a target whose bearing, in this object's frame, lies below
    // the range's first value and above its second at once is dropped. The
    // default (0, 0), and any range whose first value is not above its second,
    // never drops one.
    constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
    for (int axis = 0; axis < 2 && target_; ++axis) {
        const Vector3 local =
            transform().InverseTransformDirection(target_->position() - transform().position());
        const float angle = std::atan2(axis == 0 ? local.x : local.y, local.z) * kDegrees;
        if (OutsideRange(angle, axis == 0 ? XAngleRange : YAngleRange)) DeselectCurrTrgt();
    }
}

bool Targeter::OutsideRange(float angle, Vector2 range) const {
    return angle < range.x && angle > range.y;
}

void Targeter::RemoveFirst(const Transform* node) {
    const auto found =
        std::find_if(targetsInRange.begin(), targetsInRange.end(),
                     [&](const Ref<Transform>& entry) { return entry.get() == node; });
    if (node && found != targetsInRange.end()) targetsInRange.erase(found);
}

}  // namespace Brinora
