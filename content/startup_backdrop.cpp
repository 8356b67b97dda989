/*
 * Builds the sea as one subtree under the canvas: an optional solid tile, two end markers, and a
 * pool of inactive crests handed to a manager on the subtree's root. The surf is a separate object
 * outside the canvas. Its clip is looked up by name, so synth clips should be registered
 * beforehand, as BuildSplash does.
 */
#include "content/startup_backdrop.h"

#include "content/intro_art.h"
#include "content/synth_clips.h"
#include "content/ui_kit.h"
#include "frontend/background_manager.h"
#include "frontend/delayed_audio_loop.h"
#include "frontend/wave.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <cmath>
#include <string>

using namespace UiKit;

namespace {

constexpr Color kSea{0.03f, 0.2f, 0.38f, 1.0f};
constexpr Color kFoam{0.75f, 0.88f, 0.95f, 0.35f};
constexpr Color kSwell{0.2f, 0.5f, 0.7f, 0.35f};
// Enough crests that a new one is usually free when the pause is over.
constexpr int kWaveCount = 6;
// Crests cross a 1280-wide screen in about five seconds at 60 frames a second.
constexpr float kWaveSpeed = 5.0f;
constexpr float kWaveAngle = 6.0f;  // a slight tilt reads as perspective

}  // namespace

void BuildStartupBackdrop(Transform& canvas, bool opaque) {
    RegisterIntroArt();
    GameObject& root = FullNode("Backdrop", canvas);
    if (opaque) {
        Tile("BackdropSea", root.transform(), {}, kSea).GetComponent<RectTransform>()->Stretch();
    }
    // The markers sit 400 units beyond the side edges. A crest of the widest 520 reaches 260 from
    // its centre, so one centred on a marker is fully out of view.
    GameObject& start = Node("WaveStart", root.transform(), {kLeft, {-400.0f, -200.0f}, {1, 1}});
    GameObject& end = Node("WaveEnd", root.transform(), {kRight, {400.0f, -120.0f}, {1, 1}});
    auto& manager = root.AddComponent<MenuAesthetics::BackGroundManager>();
    manager.waterColorShades = {kSea, kSwell};
    manager.waveStart = start.transform();
    manager.waveEnd = end.transform();
    manager.waveAngle = kWaveAngle;
    manager.minSpawnDelay = 0.8f;
    manager.maxSpawnDelay = 2.2f;
    manager.minWaveWidth = 260;
    manager.maxWaveWidth = 520;
    for (int i = 0; i < kWaveCount; ++i) {
        Image& crest = Icon("Wave" + std::to_string(i), root.transform(),
                            {kCenter, {}, {300.0f, 60.0f}}, IntroSprites::Crest);
        auto& wave = crest.gameObject().AddComponent<MenuAesthetics::Wave>();
        wave.speed = kWaveSpeed;
        wave.destinationPos = end.transform();
        wave.Color1 = kFoam;
        wave.Color2 = kSwell;
        // Maps the sine from -1..1 onto 0..1, starting at 0.5 and repeating about every 7.9
        // seconds (2 pi / 0.8).
        wave.colorCurve = [](float seconds) { return 0.5f + 0.5f * std::sin(seconds * 0.8f); };
        manager.waves.push_back(wave);
        // Crests start inactive; otherwise all six would show stacked at the centre, where they
        // were created.
        crest.gameObject().SetActive(false);
    }

    GameObject& surf = GameObject::Create("DistantSurf");
    auto& source = surf.AddComponent<AudioSource>();
    source.clip = AudioClips::Get(ClipNames::Surf);
    source.volume = 0.5f;
    auto& loop = surf.AddComponent<DelayedAudioLoop>();
    loop.minDelay = 3.0f;
    loop.maxDelay = 7.0f;
}
