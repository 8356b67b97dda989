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
// Seconds of countdown still left that count as run out: frame times summed
// in floats drift by far less (60 frames of 1/60 s leave about 1e-6 s), and
// no frame is this short, so the lock comes on the first frame at which the
// delay has passed, never one frame late.
constexpr float kCountdownTolerance = 1e-4f;

bool IsCandidate(const Collider& collider, const std::string& tag) {
    return !collider.isTrigger() && collider.CompareTag(tag);
}

}  // namespace

void Targeter::Awake() {
    targetsInRange.reserve(kUsualCandidates);
    entryColliders_.reserve(kUsualCandidates);
}

void Targeter::Start() { acquireTimer = TrgtAcquireTime; }

void Targeter::OnDisable() {
    // Switched off, the volume leaves the world without exits; the candidates
    // enter anew when it comes back, so none may linger here.
    targetsInRange.clear();
    entryColliders_.clear();
    if (!target_) return;
    acquireTimer = TrgtAcquireTime;
    onLostTarget.Raise();
    target_ = nullptr;
}

void Targeter::OnTriggerEnter(const TriggerContact& contact) {
    // Only the volume on the targeter's own object collects; a child's
    // trigger (a launcher's range) carried by the same body does not.
    if (&contact.thisCollider.gameObject() != &gameObject()) return;
    Collider& other = contact.collider;
    if (!IsCandidate(other, targetTag)) return;
    // One entry per collider, even should its contact be reported twice.
    for (const Ref<Collider>& entry : entryColliders_) {
        if (entry.get() == &other) return;
    }
    targetsInRange.push_back(&other.transform());
    entryColliders_.push_back(&other);
}

void Targeter::OnTriggerExit(const TriggerContact& contact) {
    if (&contact.thisCollider.gameObject() != &gameObject()) return;
    Collider& other = contact.collider;
    if (!IsCandidate(other, targetTag)) return;
    Transform& node = other.transform();
    const auto entry = std::find_if(entryColliders_.begin(), entryColliders_.end(),
                                    [&](const Ref<Collider>& e) { return e.get() == &other; });
    if (entry == entryColliders_.end()) return;
    RemoveAt(static_cast<std::size_t>(entry - entryColliders_.begin()));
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
            RemoveAt(i);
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
        if (acquireTimer <= kCountdownTolerance) {
            acquireTimer = std::min(acquireTimer, 0.0f);  // run out, as the lock strength says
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
    if (node && found != targetsInRange.end())
        RemoveAt(static_cast<std::size_t>(found - targetsInRange.begin()));
}

void Targeter::RemoveAt(std::size_t index) {
    const auto offset = static_cast<std::ptrdiff_t>(index);
    targetsInRange.erase(targetsInRange.begin() + offset);
    entryColliders_.erase(entryColliders_.begin() + offset);
}

}  // namespace Brinora
