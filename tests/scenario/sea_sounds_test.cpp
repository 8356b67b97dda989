// "Ocean 1" played headless, listening to what it asks of the audio backend:
// every action at sea is heard with its own clip, and the music's fight layer
// rises with the hits.
#include "app/sim_script.h"
#include "app/sim_session.h"
#include "content/sea/vessel_templates.h"
#include "content/synth_clips.h"
#include "engine/audio/audio_recording_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/sea_music.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "progress/store_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Kind = AudioEvent::Kind;

// One continuous mission feeds every check: a scripted fight first, then buttons, a sinking and a
// win raised directly from code. The counts build up over the whole run, so reordering the steps
// changes what the later checks see.
TEST(SeaSoundsTest, EveryActionAtSeaIsHeardWithItsOwnClip) {
    SimSession::Setup setup;
    setup.scene = "Ocean 1";
    setup.frameSeconds = 0.02;
    setup.seed = 1;
    auto prefs = MakeMemoryPrefs();
    prefs->SetInt(StoreKeys::Gems, 0);
    for (const char* gun : StoreKeys::Guns) prefs->SetInt(gun, 3);
    prefs->SetInt(StoreKeys::Missile, 3);
    // Without this mark the controls tutorial would hold the mission still and the script's waits
    // would pass with no fight.
    prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);
    SimSession session(setup, std::move(prefs));
    ASSERT_TRUE(session.Start());
    // An ASSERT in here returns from the lambda only, so a script that fails is reported but the
    // test body carries on.
    const auto play = [&](const char* script) {
        std::string error;
        const auto steps = ParseSimScript(script, error);
        ASSERT_TRUE(steps) << error;
        for (const SimStep& step : *steps) ASSERT_TRUE(session.Apply(step, error)) << error;
    };
    RecordingAudioBackend& heard = *Engine::Current().GetSystem<AudioSystem>()->recording();

    // Into the patrol's fire, a missile once it is in the circle.
    play(
        "axis Vertical 1; wait 15; axis Vertical 0; axis AimX 1; axis AimY 1; press Missile; "
        "wait 40");
    ASSERT_TRUE(SeaMusic::instance);
    EXPECT_GT(SeaMusic::instance->intensity(), 0.5f) << "the fight layer is up";
    // Exactly one start for each layer: the mix moves by volume, and a layer that was restarted
    // would count 2.
    for (const char* layer : {ClipNames::SeaCalm, ClipNames::SeaFight}) {
        EXPECT_EQ(heard.Count(Kind::Play, layer), 1) << layer;
    }
    EXPECT_GT(heard.Count(Kind::Volume, ClipNames::SeaFight), 0);

    // The sea's buttons, a hit and a sinking, and the win.
    for (const char* button : {"CameraButton", "MissileButton", "ReverseButton"}) {
        GameObject* object = GameObject::Find(button);
        ASSERT_TRUE(object) << button;
        // Raising the click directly skips the tap's hit test. Three buttons give the three
        // SeaButton plays expected below.
        object->GetComponent<Button>()->onClick.Raise();
    }
    GameObject* destroyer = GameObject::Find(VesselNames::Destroyer);
    ASSERT_TRUE(destroyer);
    destroyer->GetComponent<Health>()->Damage(1);
    destroyer->GetComponent<Health>()->Die();
    // At 0.02 seconds a frame this is about five frames for the sinking to play out. None run
    // after SucceedMission, so the win's clip has to be requested within that call.
    play("wait 0.1");
    ASSERT_TRUE(GameManager::instance);
    GameManager::instance->SucceedMission();

    struct Heard {
        Kind kind;
        const char* clip;
        // A lower bound, since the fight itself may add hits and explosions of its own.
        int atLeast;
    };
    for (const Heard expected : {
             Heard{Kind::OneShot, ClipNames::MissileLaunch, 1},
             Heard{Kind::OneShot, ClipNames::HitVessel, 1},
             Heard{Kind::OneShot, ClipNames::HitPlayer, 1},
             Heard{Kind::Play, ClipNames::SeaButton, 3},
             Heard{Kind::Play, ClipNames::Explosion, 1},
             Heard{Kind::Play, ClipNames::MissionWon, 1},
         }) {
        EXPECT_GE(heard.Count(expected.kind, expected.clip), expected.atLeast) << expected.clip;
    }
    // Exact, unlike the bounds above: a single lost-mission clip anywhere in the run fails.
    EXPECT_EQ(heard.Count(Kind::Play, ClipNames::MissionLost), 0);
}

}  // namespace
