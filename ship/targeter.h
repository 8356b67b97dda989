#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/transform.h"
#include "ship/transform_event.h"

#include <string>
#include <vector>

class Collider;

namespace Brinora {

// Gives its owner one target at a time out of the tagged objects inside the
// trigger volume on its own object, after a lock-on delay, and announces each
// lock and each loss. Weapons, attacking vessels, the whalers' harpoon gun and
// the target displays all listen to one.
//
// States: idle (no candidates; the countdown stands still), locking (the
// countdown runs) and locked. The countdown is not reset by a lock, so when
// the locked target is destroyed the nearest other candidate is locked in the
// next frame without a new delay; a target leaving the volume, or being
// dropped by its owner, restarts the full delay.
class Targeter : public Component {
public:
    std::string targetTag;         // only objects with this tag are candidates
    float TrgtAcquireTime = 1.0f;  // seconds of lock-on delay
    TransformEvent onAcquiredTarget;
    Event<> onLostTarget;
    // One entry per candidate collider inside the volume; an object with
    // several colliders appears once for each. Destroyed ones stay until the
    // next search; the list empties when the targeter is switched off.
    std::vector<Ref<Transform>> targetsInRange;
    Vector2 XAngleRange;  // degrees; see the angle limits in Update
    Vector2 YAngleRange;
    float acquireTimer = 0.0f;  // seconds left of the lock-on countdown
    bool hasTarget = false;     // whether the latest acquisition found a target

    // The current lock, or nullptr; written only by the targeter.
    Transform* target() const { return target_.get(); }

    // Drops the current target at the owner's request. It is no candidate
    // again until it leaves the volume and enters anew.
    void DeselectCurrTrgt();
    // 1 when a countdown has just started, 0 or less once the lock is complete.
    float getTargetLockStrength() const;
    // The nearest candidate to this object (a tie goes to the one that entered
    // last); destroyed entries are removed on the way.
    virtual Transform* GetNearestTarget();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(const TriggerContact& contact) override;
    void OnTriggerExit(const TriggerContact& contact) override;

private:
    bool OutsideRange(float angle, Vector2 range) const;
    void RemoveFirst(const Transform* node);
    void RemoveAt(std::size_t index);

    Ref<Transform> target_;
    // The collider behind each entry of targetsInRange, at the same index.
    std::vector<Ref<Collider>> entryColliders_;
};

}  // namespace Brinora
