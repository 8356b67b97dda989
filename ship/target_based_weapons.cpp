/*
 * Ties the weapon to its Targeter's two events; the handlers are virtual, so the concrete weapon's
 * overrides answer them.
 */
#include "ship/target_based_weapons.h"

namespace Brinora {

void TargetBasedWeapons::Start() {
    targeter = GetComponent<Targeter>();
    // Without a Targeter nothing is subscribed.
    if (!missing_.Check(static_cast<bool>(targeter), *this, "Targeter")) return;
    targeter->onAcquiredTarget.AddListener(static_cast<TargetBasedWeapons*>(this),
                                           &TargetBasedWeapons::OnAcquiredTarget);
    targeter->onLostTarget.AddListener(static_cast<TargetBasedWeapons*>(this),
                                       &TargetBasedWeapons::OnLostTarget);
}

}  // namespace Brinora
