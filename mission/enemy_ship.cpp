/*
 * Update turns the target's position into throttle and turn set-points, and FixedUpdate hands them
 * to the hull in either state.
 */
#include "mission/enemy_ship.h"

#include "platform/game_object.h"
#include "platform/tags_and_layers.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "progress/global_functions.h"

#include <algorithm>
#include <cmath>

namespace Brinora {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void EnemyShip::SelectTarget() {
    if (GameObject* player = GameObject::FindWithTag(Tags::Player)) target = &player->transform();
}

void EnemyShip::Update() {
    if (currState != BehaviourStates::offensive) return;
    if (offensiveTimeCount >= offensiveTime) {
        currState = BehaviourStates::idling;
        idlingTimeCount = 0.0f;
        return;
    }
    // Counted before the target test, so frames spent searching use up the chase too.
    offensiveTimeCount += Time::deltaTime();
    if (!target) {
        SelectTarget();
        return;
    }
    const Vector3 goal = target->position();
    const float distance = GlobalFunctions::DistanceOnHorizontalPlane(transform().position(), goal);
    // With the defaults, 25 metres gives (25 - 20) * 0.1 = 0.5 throttle, and 30 or more gives
    // full.
    desiredShipSpeed = Math::Clamp01((distance - attackingDistance) * distanceSpeedMultiplier);
    const Vector3 local = transform().InverseTransformPoint(goal);
    // A target half a degree to the right gives 0.5; ten degrees clamps to 1.
    desiredTurnSpeed = std::clamp(std::atan2(local.x, local.z) * kDegreesPerRadian, -1.0f, 1.0f);
}

void EnemyShip::FixedUpdate() {
    if (!ship) return;
    ship->throttle = desiredShipSpeed;
    ship->turn = desiredTurnSpeed;
}

}  // namespace Brinora
