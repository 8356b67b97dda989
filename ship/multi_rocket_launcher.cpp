/*
 * Gathers the muzzle's whole subtree at Start, then sends one rocket from each gathered point
 * still alive, with a single firing effect for the salvo.
 */
#include "ship/multi_rocket_launcher.h"

#include "platform/transform.h"

namespace Brinora {

void MultiRocketLauncher::Start() {
    RocketLauncher::Start();
    projectilePoints.clear();
    if (!missing_.Check(static_cast<bool>(ProjectilePoint), *this, "ProjectilePoint")) return;
    Collect(*ProjectilePoint);
}

void MultiRocketLauncher::Collect(Transform& node) {
    projectilePoints.emplace_back(&node);
    for (Transform* child : node.children()) Collect(*child);
}

void MultiRocketLauncher::FireProjectile() {
    if (!missing_.Check(static_cast<bool>(ProjectilePoint), *this, "ProjectilePoint")) return;
    // Read from the muzzle alone, so a child node's own rotation cannot turn its rocket aside.
    const Quaternion heading = ProjectilePoint->rotation();
    for (const Ref<Transform>& point : projectilePoints) {
        if (point) LaunchRocket(point->position(), heading);
    }
    PlayFiringEffect();
}

}  // namespace Brinora
