#pragma once

#include "mission/vessel_arms.h"
#include "mission/way_point_vehicle_ai.h"

#include <vector>

namespace Brinora {

// A vessel's patrol and attack: it sails a loop of waypoints (the route's
// root first, then every node below it, depth first) with the patrol curve,
// and once the Targeter on its object reports a target it heads for the
// target with the attack curve, every frame, until the target is lost or
// gone. It hands its destinations to the steering component on its object.
class AttackVehicleAI : public Component {
public:
    enum class aiState { Patrol = 0, Attack = 1 };

    Ref<Transform> WayPointsParent;  // root of the patrol route
    Curve patrollingCurve;           // distance (metres) to throttle on patrol
    Curve attackCurve;               // and while attacking
    std::vector<Ref<Transform>> waypoints;
    int currWP = 0;
    Ref<WayPointVehicleAI> ai;  // the steering component, bound at Start
    aiState state = aiState::Patrol;
    Ref<Transform> target;  // the targeter's lock, or none

    void Start() override;
    void Update() override;

    void AcquiredTarget(Transform& newTarget);
    void LoseTarget();
    // Heads for the target, or drops back to patrol once it is gone.
    virtual void Attack();
    void StopAttack();

protected:
    // Where an attack heads for this frame.
    void AttackTowards(Vector3 point);
    void Patrol();

    MissingWiring missing_;

private:
    void CollectWaypoints(Transform& node);
};

}  // namespace Brinora
