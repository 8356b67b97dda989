#pragma once

#include "mission/ship_controller.h"

namespace Brinora {

// An escort that chases the player's ship for `offensiveTime` seconds: it
// pushes towards the player while farther than `attackingDistance` and turns
// towards the player always, steering in degrees (full turn from one degree
// off the bow). Then it idles for good on the set-points it had last.
class EnemyShip : public ShipController {
public:
    enum class BehaviourStates { offensive = 0, idling = 1 };

    float attackingDistance = 20.0f;       // metres (|dx| + |dz|) where it stops pushing
    float offensiveTime = 30.0f;           // seconds of chase
    float idlingTime = 10.0f;              // seconds; the behaviour does not use it
    float distanceSpeedMultiplier = 0.1f;  // throttle per metre beyond attackingDistance
    float offensiveTimeCount = 0.0f;       // seconds chased so far
    float idlingTimeCount = 0.0f;          // reset on entering idling
    float desiredShipSpeed = 0.0f;         // throttle handed to the hull each physics step
    float desiredTurnSpeed = 0.0f;         // turn handed to the hull
    Ref<Transform> target;                 // the player's ship once found
    BehaviourStates currState = BehaviourStates::offensive;

    // Takes the object tagged "Player" as the target.
    virtual void SelectTarget();

    void Update() override;
    void FixedUpdate() override;
};

}  // namespace Brinora
