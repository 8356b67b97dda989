#pragma once

#include "ship/weapon_controller.h"

#include <string>

namespace Brinora {

// Aims and fires one of the player's guns. Its upgrade level (stored under
// `gunName`) sets the rate, two shots a second a level; a gun at level 0 is
// removed with its turret at Start and takes no part in the mission. The aim
// stick gives a world direction; the gun fires while the stick is deflected
// and the heading lies within the turret's yaw range.
class PlayerGunController : public WeaponController {
public:
    std::string gunName;  // the store key of this gun's level

    void Start() override;
    void Update() override;
    // Aim by the pointer instead: while its primary button is held, towards
    // `seaPoint` (the pointer's point on the water), firing while that lies
    // within the yaw range; otherwise the gun holds fire and stays put.
    void MousePosTurn(Vector3 seaPoint);
};

}  // namespace Brinora
