/*
 * Looks up the hull at start and reports its absence once.
 */
#include "mission/ship_controller.h"

namespace Brinora {

void ShipController::Start() {
    ship = GetComponent<FluidDynamicVehicle>();
    missing_.Check(static_cast<bool>(ship), *this, "FluidDynamicVehicle");
}

}  // namespace Brinora
