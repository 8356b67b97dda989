/*
 * Scripts a repeating fight through the scene's objects and the shared Input state. BeforeFrame is
 * the way in: it first parks and heals the vessels when their turn has come, then sets the aim
 * axes and the missile button for the frame about to play. Everything follows from the frame
 * number and nothing is kept between calls, so the caller has to pass consecutive frames.
 */
#include "app/fight_holder.h"

#include "content/sea/vessel_templates.h"
#include "mission/health.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/physics.h"
#include "platform/transform.h"

#include <array>

namespace FightHolder {

namespace {

struct Parking {
    const char* vessel;
    Vector3 offset;  // from the player's ship, metres; the vessel's height is kept
};
constexpr std::array<Parking, 3> kParkings{{
    {VesselNames::Destroyer, {25, 0, 0}},   // starboard
    {VesselNames::Escort, {-25, 0, 0}},     // port
    {VesselNames::Helicopter, {0, 0, -30}}  // astern
}};

constexpr std::array<Vector2, 8> kAims{
    {{1, 0}, {0.7f, 0.7f}, {0, 1}, {-0.7f, 0.7f}, {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}}};

void Heal(GameObject& vessel) {
    if (auto* health = vessel.GetComponent<Health>()) health->ResetHealth();
}

void KeepTogether() {
    GameObject* ship = GameObject::Find(VesselNames::PlayerShip);
    if (!ship) return;
    Heal(*ship);
    for (const Parking& parking : kParkings) {
        GameObject* vessel = GameObject::Find(parking.vessel);
        if (!vessel) continue;
        // The offset runs along the world's axes, whichever way the ship is facing.
        Vector3 place = ship->transform().position() + parking.offset;
        place.y = vessel->transform().position().y;
        vessel->transform().SetPosition(place);
        if (auto* body = vessel->GetComponent<Rigidbody>()) {
            // Speed left in the body would carry the vessel off its place before the next parking.
            body->SetVelocity(Vector3{});
            body->SetAngularVelocity(Vector3{});
        }
        Heal(*vessel);
    }
}

}  // namespace

void BeforeFrame(std::int64_t frame) {
    if (frame % kParkEveryFrames == 0) KeepTogether();
    const Vector2 aim = kAims[static_cast<std::size_t>(frame) % kAims.size()];
    Input::SetAxis(InputNames::AimX, aim.x);
    Input::SetAxis(InputNames::AimY, aim.y);
    if (frame % kMissileEveryFrames == 0) Input::SetButtonDown(InputNames::Missile);
    // Down at frame 50, up at 51, down again at 100: without the release there would be no new
    // press.
    if (frame % kMissileEveryFrames == 1) Input::SetButtonUp(InputNames::Missile);
}

}  // namespace FightHolder
