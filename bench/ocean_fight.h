#pragma once

// "Ocean 1" held mid-fight for the benchmarks: every vessel parked within
// range of the player's ship, every gun of every ship firing, the pools
// cycling.
//
// Left alone, the fight ends within seconds: the player's guns sink the
// destroyer, the others manoeuvre out of range, and a single aim direction
// only brings one of the player's guns to bear. So, between timed frames, the
// enemies are parked around the player's ship and every vessel healed a few
// times a second, and the aim turns to another eighth every frame.
#include "app/sim_session.h"
#include "content/sea/vessel_templates.h"
#include "mission/health.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/transform.h"
#include "progress/store_keys.h"
#include "ship/weapon.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace OceanFight {

inline constexpr double kFrame = 0.02;
// A fifth of a second: too short for the player's guns to sink anyone, or for
// a ship to sail out of range.
inline constexpr std::int64_t kParkEveryFrames = 10;
inline constexpr std::int64_t kMissileEveryFrames =
    50;  // a launch a second keeps the missile pool busy
// Five seconds: longer than the slowest weapon's reload (the helicopter's
// salvo every four).
inline constexpr std::int64_t kTallyFrames = 250;

struct Parking {
    const char* vessel;
    Vector3 offset;  // from the player's ship, metres; y is kept
};
inline constexpr std::array<Parking, 3> kParkings{{
    {VesselNames::Destroyer, {25, 0, 0}},   // starboard
    {VesselNames::Escort, {-25, 0, 0}},     // port
    {VesselNames::Helicopter, {0, 0, -30}}  // astern
}};

// The aim's quarters, one a frame: each of the player's guns bears on one.
inline constexpr std::array<Vector2, 8> kAims{
    {{1, 0}, {0.7f, 0.7f}, {0, 1}, {-0.7f, 0.7f}, {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}}};

inline void Heal(GameObject& vessel) {
    if (auto* health = vessel.GetComponent<Health>()) health->ResetHealth();
}

// Puts every enemy back at its place beside the player's ship, at rest, and
// heals them all.
inline void KeepFightTogether() {
    GameObject* ship = GameObject::Find(VesselNames::PlayerShip);
    if (!ship) return;
    Heal(*ship);
    for (const Parking& parking : kParkings) {
        GameObject* vessel = GameObject::Find(parking.vessel);
        if (!vessel) continue;
        Vector3 place = ship->transform().position() + parking.offset;
        place.y = vessel->transform().position().y;
        vessel->transform().SetPosition(place);
        if (auto* body = vessel->GetComponent<Rigidbody>()) {
            body->SetVelocity(Vector3{});
            body->SetAngularVelocity(Vector3{});
        }
        Heal(*vessel);
    }
}

inline void SetInputs(std::int64_t frame) {
    const Vector2 aim = kAims[static_cast<std::size_t>(frame) % kAims.size()];
    Input::SetAxis(InputNames::AimX, aim.x);
    Input::SetAxis(InputNames::AimY, aim.y);
    if (frame % kMissileEveryFrames == 0) Input::SetButtonDown(InputNames::Missile);
    if (frame % kMissileEveryFrames == 1) Input::SetButtonUp(InputNames::Missile);
}

// Which weapons shot in a period of frames: a shot sets the reload timer up.
class ShotTally {
public:
    void Begin() {
        weapons_.clear();
        GameObject::FindObjectsOfType(weapons_);
        timers_.resize(weapons_.size());
        shot_.assign(weapons_.size(), false);
        for (std::size_t i = 0; i < weapons_.size(); ++i) timers_[i] = weapons_[i]->m_FireTimer;
    }
    void AfterFrame() {
        for (std::size_t i = 0; i < weapons_.size(); ++i) {
            if (weapons_[i]->m_FireTimer > timers_[i]) shot_[i] = true;
            timers_[i] = weapons_[i]->m_FireTimer;
        }
    }
    int Shooting() const { return static_cast<int>(std::count(shot_.begin(), shot_.end(), true)); }
    int Weapons() const { return static_cast<int>(weapons_.size()); }

private:
    std::vector<Brinora::Weapon*> weapons_;
    std::vector<float> timers_;
    std::vector<bool> shot_;
};

inline std::unique_ptr<SimSession> StartFight() {
    SimSession::Setup setup;
    setup.scene = "Ocean 1";
    setup.frameSeconds = kFrame;
    auto prefs = MakeMemoryPrefs();
    prefs->SetInt(StoreKeys::Gems, 0);
    for (const char* gun : StoreKeys::Guns) prefs->SetInt(gun, 6);  // 12 shots a second
    auto session = std::make_unique<SimSession>(setup, std::move(prefs));
    session->Start();
    session->RunFor(0.1);
    // Three seconds as the timed frames play them: every pool has cycled.
    for (std::int64_t frame = 0; frame < 150; ++frame) {
        if (frame % kParkEveryFrames == 0) KeepFightTogether();
        SetInputs(frame);
        session->RunFrames(1);
    }
    return session;
}

}  // namespace OceanFight
