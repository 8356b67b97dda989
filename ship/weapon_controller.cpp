/*
 * Binds the controller's weapon at Start; a missing one is reported and stays unset.
 */
#include "ship/weapon_controller.h"

namespace Brinora {

void WeaponController::Start() {
    weapon = GetComponent<Weapon>();
    missing_.Check(static_cast<bool>(weapon), *this, "Weapon");
}

}  // namespace Brinora
