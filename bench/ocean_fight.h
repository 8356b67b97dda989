#pragma once

// "Ocean 1" held mid-fight for the benchmarks (see app/fight_holder.h):
// every vessel parked within range of the player's ship, every gun of every
// ship firing, the pools cycling. FightHolder::BeforeFrame runs between
// timed frames.
#include "app/fight_holder.h"
#include "app/sim_session.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "progress/store_keys.h"
#include "ship/weapon.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace OceanFight {

inline constexpr double kFrame = 0.02;
// Five seconds: longer than the slowest weapon's reload (the helicopter's
// salvo every four).
inline constexpr std::int64_t kTallyFrames = 250;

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
    // Watched: the controls tutorial would otherwise hold the clock at 0.
    prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);
    for (const char* gun : StoreKeys::Guns) prefs->SetInt(gun, 6);  // 12 shots a second
    auto session = std::make_unique<SimSession>(setup, std::move(prefs));
    session->Start();
    session->RunFor(0.1);
    // Three seconds as the timed frames play them: every pool has cycled.
    for (std::int64_t frame = 0; frame < 150; ++frame) {
        FightHolder::BeforeFrame(frame);
        session->RunFrames(1);
    }
    return session;
}

}  // namespace OceanFight
