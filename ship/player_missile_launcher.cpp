/*
 * Sets the fire rate from the stored level on waking, then hands the button's state to the
 * launcher each frame.
 */
#include "ship/player_missile_launcher.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/prefs.h"
#include "progress/store_keys.h"

namespace Brinora {

namespace {

constexpr float kShotsPerLevel = 0.1f;  // per second

}  // namespace

void PlayerMissileLauncher::Awake() {
    missile = GetComponent<MissileLauncher>();
    const int level = Prefs::Current().GetInt(StoreKeys::Missile, 0);
    if (missing_.Check(static_cast<bool>(missile), *this, "MissileLauncher"))
        missile->FireRate = kShotsPerLevel * static_cast<float>(level);
    gameObject().SetActive(level > 0);
}

void PlayerMissileLauncher::Update() {
    // Overwritten every frame, so a press that meets a reload is not kept for later.
    if (missile) missile->firing = Input::GetButtonDown(InputNames::Missile);
}

}  // namespace Brinora
