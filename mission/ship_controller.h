#pragma once

#include "mission/fluid_dynamic_vehicle.h"

namespace Brinora {

// Binds the hull (the FluidDynamicVehicle on the same object) of a ship that
// something drives: the player's input or the escort's behaviour. A
// subclass with a Start of its own calls this one first.
class ShipController : public Component {
public:
    Ref<FluidDynamicVehicle> ship;

    void Start() override;

protected:
    ShipController() = default;
    ShipController(const ShipController&) = default;

    MissingWiring missing_;
};

}  // namespace Brinora
