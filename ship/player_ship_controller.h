#pragma once

#include "ship/vessel_hull.h"

namespace Brinora {

// Drives the player's ship from the move stick. The stick points where the
// ship should go on the water, in world axes (the camera looks north-up, so
// these are the screen's): the hull turns towards that heading, at most a
// radian of bearing counted, and drives with the stick's deflection, not
// clamped, so a full keyboard diagonal gives about 1.414. Astern the thrust
// reverses and the same turn rule holds. The bought upgrades set the hull's
// speed, handling and armour once, at Start.
class PlayerShipController : public ShipController {
public:
    int dir = 1;  // travel sense: 1 ahead, -1 astern

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace Brinora
