#include "ship/colliision_damager.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "ship/vessel_hull.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brinora {

void ColliisionDamager::OnCollisionEnter(const Collision& collision) {
    auto* health = collision.collider.gameObject().GetComponent<Health>();
    if (!health) return;
    // Towards zero; a blow beyond what an int holds deals the most it can.
    const double amount =
        std::trunc(static_cast<double>(collision.impulse.magnitude()) * damageAmt);
    constexpr double kMost = std::numeric_limits<int>::max();
    health->Damage(static_cast<int>(std::clamp(std::isnan(amount) ? 0.0 : amount, -kMost, kMost)));
}

}  // namespace Brinora
