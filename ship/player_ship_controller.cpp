#include "ship/player_ship_controller.h"

#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/prefs.h"
#include "platform/transform.h"
#include "progress/store_keys.h"
#include "ship/vessel_hull.h"

#include <algorithm>
#include <cmath>

namespace Brinora {

namespace {

// Levels the shop sells; each adds a sixth of a range.
constexpr float kTopLevel = 6.0f;

float LevelFraction(const char* key) {
    return static_cast<float>(Prefs::Current().GetInt(key, 0)) / kTopLevel;
}

}  // namespace

void PlayerShipController::Start() {
    ShipController::Start();
    if (ship) {
        ship->speed = Math::Lerp(30.0f, 100.0f, LevelFraction(StoreKeys::Speed));
        ship->turnSpeed = Math::Lerp(0.5f, 1.0f, LevelFraction(StoreKeys::Handling));
    }
    auto* health = GetComponent<Health>();
    if (!missing_.Check(health != nullptr, *this, "Health")) return;
    health->maxHealth =
        static_cast<int>(Math::Lerp(100.0f, 200.0f, LevelFraction(StoreKeys::Armor)));
    // 200 is the most armour can give, so this fills the ship whichever of
    // this and the Health's own Start runs first.
    health->Heal(200);
}

void PlayerShipController::Update() {
    if (Input::GetButtonUp(InputNames::Dir)) dir = -dir;
}

void PlayerShipController::FixedUpdate() {
    if (!ship) return;
    const Vector3 stick{Input::GetAxis(InputNames::Horizontal), 0.0f,
                        Input::GetAxis(InputNames::Vertical)};
    ship->throttle = stick.magnitude() * (dir >= 0 ? 1.0f : -1.0f);
    const Vector3 local = transform().InverseTransformDirection(stick);
    ship->turn = std::clamp(std::atan2(local.x, local.z), -1.0f, 1.0f);
}

}  // namespace Brinora
