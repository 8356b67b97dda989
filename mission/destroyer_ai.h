#pragma once

#include "mission/attack_vehicle_ai.h"

namespace Brinora {

// A destroyer's attack: it pulls alongside the target's right side,
// `attackingDistance` metres abeam, where its broadside guns bear.
class DestroyerAI : public AttackVehicleAI {
public:
    float attackingDistance = 20.0f;  // metres to the target's right

    void Attack() override;
};

}  // namespace Brinora
