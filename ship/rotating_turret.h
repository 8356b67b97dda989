#pragma once

#include "ship/ai_weapon_controller.h"

namespace Brinora {

// An automatic gun that sweeps its fire: every `dirResetInterval` seconds it
// swings its aim `rotateAngle` degrees to the other side of the target,
// reading the target's position only then, and holds fire (and stops
// turning) for `firingPause` seconds after each swing. Until its first swing
// it aims straight at the target.
class RotatingTurret : public AIWeaponController {
public:
    float rotateAngle = 15.0f;      // degrees either side of the target
    float dirResetInterval = 1.0f;  // seconds between swings
    float firingPause = 0.5f;       // seconds of silence after each swing
    Vector3 targetPosition;         // world direction aimed at, set at each swing
    int currSign = 1;               // side of the next swing
    float dirTimer = 0.0f;          // seconds since the last swing
    bool fire = true;               // false during a pause

    void Update() override;
    void LateUpdate() override;

    // Holds fire for `firingPause` seconds from now. Counted down once a
    // frame after the updates rather than in a routine, so a swing costs no
    // allocation and a pause cut short by deactivation resumes with the object.
    void RestartFiringAfterPause();

private:
    void Swing();

    float pauseLeft_ = 0.0f;       // seconds of the running pause
    bool pauseJustBegan_ = false;  // the swing's own frame does not count
    bool hasSwung_ = false;
};

}  // namespace Brinora
