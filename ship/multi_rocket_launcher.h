#pragma once

#include "ship/rocket_launcher.h"

#include <vector>

namespace Brinora {

// Fires a salvo: one rocket from the muzzle and one from every node below it,
// all flying parallel along the muzzle's forward axis.
class MultiRocketLauncher : public RocketLauncher {
public:
    // The muzzle first, then every node below it, depth first; filled at Start.
    std::vector<Ref<Transform>> projectilePoints;

    void FireProjectile() override;

    void Start() override;

private:
    void Collect(Transform& node);
};

}  // namespace Brinora
