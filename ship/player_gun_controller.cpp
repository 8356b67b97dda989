/*
 * Turns the stored level into a fire rate at Start, then rewrites the firing flag each frame;
 * PointerAim calls MousePosTurn later and so overrides it.
 */
#include "ship/player_gun_controller.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/prefs.h"
#include "platform/transform.h"

namespace Brinora {

namespace {

constexpr float kShotsPerLevel = 2.0f;  // per second

}  // namespace

void PlayerGunController::Start() {
    WeaponController::Start();
    if (!weapon) return;
    weapon->FireRate = kShotsPerLevel * static_cast<float>(Prefs::Current().GetInt(gunName, 0));
    // Level 1 gives 2 and level 0 gives 0, so 1 separates them.
    if (weapon->FireRate >= 1.0f) return;
    if (weapon->turret) weapon->turret->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

void PlayerGunController::Update() {
    if (!weapon) return;
    const Vector3 aim{Input::GetAxis(InputNames::AimX), 0.0f, Input::GetAxis(InputNames::AimY)};
    // The turn stands first because && would otherwise skip it.
    weapon->firing = weapon->TurnInDirection(aim) && aim.sqrMagnitude() > 0.0f;
}

void PlayerGunController::MousePosTurn(Vector3 seaPoint) {
    if (!weapon) return;
    weapon->firing = Input::GetPointerHeld() && weapon->TurnTowardsPoint(seaPoint);
}

}  // namespace Brinora
