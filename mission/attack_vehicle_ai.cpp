/*
 * Decides where a vessel steers: around a loop of waypoints or at a target. Start gathers the
 * route and subscribes to the Targeter, whose callbacks switch the state and the throttle curve;
 * Update then passes a destination to the steering for the current state. An attack leaves currWP
 * alone, so patrol resumes toward the same waypoint.
 */
#include "mission/attack_vehicle_ai.h"

namespace Brinora {

void AttackVehicleAI::Start() {
    waypoints.clear();
    if (missing_.Check(static_cast<bool>(WayPointsParent), *this, "WayPointsParent"))
        CollectWaypoints(*WayPointsParent);
    ai = GetComponent<WayPointVehicleAI>();
    missing_.Check(static_cast<bool>(ai), *this, "WayPointVehicleAI");
    if (auto* targeter = GetComponent<Targeter>()) {
        targeter->onAcquiredTarget.AddListener(this, &AttackVehicleAI::AcquiredTarget);
        targeter->onLostTarget.AddListener(this, &AttackVehicleAI::LoseTarget);
    } else {
        missing_.Check(false, *this, "Targeter");
    }
    // Tested only after the Targeter lookup, so both missing components are reported.
    if (!ai) return;
    ai->DScurve = patrollingCurve;
    if (!waypoints.empty() && waypoints[0]) ai->SetDestination(waypoints[0]->position());
}

void AttackVehicleAI::CollectWaypoints(Transform& node) {
    // A root with children A and B, where A has a child C, gives root, A, C, B.
    waypoints.emplace_back(&node);
    for (Transform* child : node.children()) CollectWaypoints(*child);
}

void AttackVehicleAI::AcquiredTarget(Transform& newTarget) {
    target = &newTarget;
    state = aiState::Attack;
    if (ai) ai->DScurve = attackCurve;
}

void AttackVehicleAI::LoseTarget() {
    state = aiState::Patrol;
    if (ai) ai->DScurve = patrollingCurve;
    target.Reset();
}

void AttackVehicleAI::Update() {
    if (state == aiState::Patrol) {
        Patrol();
    } else {
        Attack();
    }
}

void AttackVehicleAI::Patrol() {
    if (!ai || waypoints.empty()) return;
    if (ai->arrived) {
        // Wraps to the root: with four waypoints, 3 is followed by 0.
        currWP = (currWP + 1) % static_cast<int>(waypoints.size());
        // The arrival was at the old waypoint: whichever of this step and the
        // steering's runs first in a frame, the new one is not taken as
        // reached before the steering has measured it.
        ai->arrived = false;
    }
    if (const Transform* waypoint = waypoints[static_cast<std::size_t>(currWP)].get())
        ai->SetDestination(waypoint->position());
}

void AttackVehicleAI::Attack() {
    // The target can vanish without LoseTarget being called, so it is tested every frame.
    if (target) {
        AttackTowards(target->position());
    } else {
        StopAttack();
    }
}

void AttackVehicleAI::AttackTowards(Vector3 point) {
    if (ai) ai->SetDestination(point);
}

void AttackVehicleAI::StopAttack() {
    state = aiState::Patrol;
    if (ai) ai->DScurve = patrollingCurve;
}

}  // namespace Brinora
