#pragma once

#include "ship/missile_launcher.h"

namespace Brinora {

// Fires the player's missile launcher when "Missile" is pressed: one missile
// if the reload has run out, none (the press is lost) while it reloads. The
// launcher exists only from missile level 1 on, firing 0.1 a second a level;
// that is settled when the object wakes, so nothing binds a launcher that is
// then removed.
class PlayerMissileLauncher : public Component {
public:
    Ref<MissileLauncher> missile;

    void Awake() override;
    void Update() override;

private:
    MissingWiring missing_;
};

}  // namespace Brinora
