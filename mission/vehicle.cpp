/*
 * Fetches the body at start; a missing one is reported.
 */
#include "mission/vehicle.h"

namespace Brinora {

void Vehicle::Start() {
    rb = GetComponent<Rigidbody>();
    missing_.Check(static_cast<bool>(rb), *this, "Rigidbody");
}

}  // namespace Brinora
