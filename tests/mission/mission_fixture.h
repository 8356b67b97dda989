#pragma once

// The smallest mission: the player's ship, the result panel with its five
// labels, the mission manager with its three sounds, and whales and whalers
// made of nothing but a Health. Whalers register through a stand-in that does
// only what a whaler does for the count.
#include "engine/audio/audio_recording_backend.h"
#include "engine/audio/audio_system.h"
#include "mission/enemy_spawner.h"
#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/result_screen.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "progress/global_vals.h"
#include "tests/support/quiet_ledger.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mission_fixture {

// A whaler as the count sees it: registered at its start, and reported
// destroyed by its death.
class TestWhaler : public Component {
public:
    void Start() override {
        GameManager::instance->RegisterWhaler();
        GetComponent<Health>()->onDie.AddListener(GameManager::instance.get(),
                                                  &GameManager::WhalerDestroyed);
    }
};

inline ClipHandle Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(4410, 0);
    return clip;
}

}  // namespace mission_fixture

class MissionTest : public ::testing::Test {
protected:
    MissionTest() {
        ResetMissionLedger();
        GlobalVals::LastWhaledOcean = GlobalVals::kNoOcean;
        ship.SetTag(Tags::Player);
        shipHealth.maxHealth = 100;

        // The panel and its labels; the manager's dead-whale sound is on the
        // panel, so it can only sound once the panel is up.
        GameObject& panel = GameObject::Create("ResultPanel");
        results = &panel.AddComponent<ResultScreen>();
        results->ZOVDmgTxt = Label("ZOVDmg", panel);
        results->WhalesTrtdTxt = Label("WhalesTrtd", panel);
        results->WhalesLostTxt = Label("WhalesLost", panel);
        results->ShipDmgTxt = Label("ShipDmg", panel);
        results->RsltTxt = Label("Rslt", panel);
        results->RuleTxt = Label("Rule", panel);
        results->EntryPaidTxt = Label("EntryPaid", panel);
        results->LostWhalesCostTxt = Label("LostWhalesCost", panel);
        results->DamageShareTxt = Label("DamageShare", panel);
        results->TreatedWhalesPayTxt = Label("TreatedWhalesPay", panel);
        results->MissionNetTxt = Label("MissionNet", panel);

        GameObject& sounds = GameObject::Create("MissionSounds");
        GameObject& managerObject = GameObject::Create("GameManager");
        manager = &managerObject.AddComponent<GameManager>();
        manager->ASWhalerKilled = Sound("WhalerKilled", sounds);
        manager->ASWhaleTaken = Sound("WhaleTaken", sounds);
        manager->ASWhaleDead = Sound("WhaleDead", panel);
        spawner = &GameObject::Create("WhalerSpawner").AddComponent<EnemySpawner>();
        manager->whalerSpawner = spawner;
        engine.Frames(1);
    }

    Health& Whale(const std::string& name = "Whale") {
        auto& health = GameObject::Create(name).AddComponent<Health>();
        manager->RegisterFish(health);
        return health;
    }
    Health& Whaler(const std::string& name = "Whaler") {
        GameObject& whaler = GameObject::Create(name);
        auto& health = whaler.AddComponent<Health>();
        whaler.AddComponent<mission_fixture::TestWhaler>();
        return health;
    }

    RecordingAudioBackend& sounds() {
        return *engine.engine().GetSystem<AudioSystem>()->recording();
    }
    int Played(const char* clip) { return sounds().Count(AudioEvent::Kind::Play, clip); }

    TestEngine engine;
    GameObject& ship = GameObject::Create("PlayerShip");
    Health& shipHealth = ship.AddComponent<Health>();
    ResultScreen* results = nullptr;
    GameManager* manager = nullptr;
    EnemySpawner* spawner = nullptr;

private:
    static Text& Label(const std::string& name, GameObject& panel) {
        GameObject& label = GameObject::Create(name);
        label.transform().SetParent(&panel.transform(), false);
        return label.AddComponent<Text>();
    }
    static AudioSource& Sound(const std::string& clip, GameObject& holder) {
        GameObject& source = GameObject::Create(clip + "Source");
        source.transform().SetParent(&holder.transform(), false);
        auto& audio = source.AddComponent<AudioSource>();
        audio.clip = mission_fixture::Clip(clip);
        return audio;
    }
};
