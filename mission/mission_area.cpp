/*
 * Counts the colliders of the player's ship inside a trigger volume and runs a countdown while
 * none is in. Start catches a ship that begins outside, since no exit contact would come for it;
 * after that the enter and exit contacts move the count. Left and the first collider to enter
 * switch playerOutside and raise the matching event, and Update drains the clock only while that
 * flag is set.
 */
#include "mission/mission_area.h"

#include "mission/game_manager.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <cmath>

void MissionArea::Awake() {
    SceneInstance::Awake();
    coll = GetComponent<Collider>();
    missing_.Check(coll && coll->isTrigger(), *this, "coll (a trigger volume)");
}

void MissionArea::Start() {
    timeCntr = timeAllowedOutSide;
    const GameManager* manager = GameManager::instance.get();
    if (!missing_.Check(manager != nullptr, *this, "GameManager.instance") ||
        !manager->playerObject) {
        return;
    }
    // Inside, the first physics step reports the ship's colliders entering.
    if (!Holds(manager->playerObject->transform().position())) Left();
}

void MissionArea::Update() {
    if (!playerOutside) return;
    timeCntr -= Time::deltaTime();
    if (timeCntr > 0.0f) return;
    // Every frame the ship stays out; the mission is decided by the first.
    if (GameManager* manager = GameManager::instance.get();
        missing_.Check(manager != nullptr, *this, "GameManager.instance")) {
        manager->FailMission(MissionRule::OutOfArea);
    }
}

void MissionArea::OnTriggerEnter(const TriggerContact& contact) {
    if (!IsPlayersOwn(contact.collider)) return;
    // Only the step from 0 to 1 is a return: a second collider makes the count 2 and leaves the
    // clock and the event alone.
    if (++collidersInside_ > 1) return;
    playerOutside = false;
    timeCntr = timeAllowedOutSide;
    playerEnteredArea.Raise();
}

void MissionArea::OnTriggerExit(const TriggerContact& contact) {
    if (!IsPlayersOwn(contact.collider) || collidersInside_ == 0) return;
    if (--collidersInside_ == 0) Left();
}

bool MissionArea::IsPlayersOwn(const Collider& collider) {
    if (collider.isTrigger()) return false;
    const GameManager* manager = GameManager::instance.get();
    if (!missing_.Check(manager != nullptr, *this, "GameManager.instance")) return false;
    return manager->playerObject.get() == &collider.gameObject();
}

bool MissionArea::Holds(Vector3 point) const {
    const Collider* area = coll.get();
    if (!area) return true;  // nothing to measure against: never warn
    // In the area's local frame a turned box still compares axis by axis: with a size of 10, a
    // local x of 5 is on the edge and counts as inside.
    const Vector3 local = transform().InverseTransformPoint(point) - area->center();
    if (const auto* box = dynamic_cast<const BoxCollider*>(area)) {
        const Vector3 half = box->size() * 0.5f;
        return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y &&
               std::abs(local.z) <= half.z;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(area)) {
        return local.magnitude() <= sphere->radius();
    }
    // Any other collider shape counts as holding the point, so Start raises no warning for it.
    return true;
}

void MissionArea::Left() {
    playerOutside = true;
    playerLeftArea.Raise();
}
