/*
 * Plays sounds through a test engine whose audio backend records each request as an event, then
 * checks the events instead of listening. The fixture starts the engine and keeps a reference to
 * its recorder, so requests made on a source in a test can be read back in order. Time passes
 * through engine.Frames, which is how clips run out and how placements are refreshed. The spatial
 * tests add a main camera as listener and check gain and pan, both in the event that starts a
 * sound and in later frames.
 */
#include "platform/audio.h"

#include "engine/audio/audio_recording_backend.h"
#include "engine/audio/audio_system.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Kind = AudioEvent::Kind;

// Only the length matters here: the buffer is sized as seconds times the clip's own sample rate,
// rounded down to a whole sample, and no sound is written into it.
ClipHandle Clip(const char* name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.resize(static_cast<std::size_t>(seconds * static_cast<float>(clip->sampleRate)));
    return clip;
}

struct AudioTest : ::testing::Test {
    TestEngine engine;
    // Declared after engine because its initialiser reads from it; swapping the two members would
    // use an engine that is not yet built.
    RecordingAudioBackend& played = *engine.engine().GetSystem<AudioSystem>()->recording();
};

TEST_F(AudioTest, TheRecordingBackendWritesDownEveryRequest) {
    GameObject& ship = GameObject::Create("ship");
    ship.transform().SetPosition({3, 0, 4});
    auto& source = ship.AddComponent<AudioSource>();
    source.clip = Clip("engine", 2.0f);
    source.pitch = 1.5f;
    source.volume = 0.8f;
    source.loop = true;
    source.Play();
    // The scale given here multiplies the source's volume: 0.8 * 0.5 = 0.4, compared below with a
    // tolerance because the product is rounded.
    source.PlayOneShot(Clip("cannon", 0.3f), 0.5f);
    // This call has no source behind it, so its event carries no object, and the position and
    // volume are exactly the ones passed in.
    AudioSource::PlayClipAtPoint(Clip("splash", 0.5f), {10, 0, 10}, 0.25f);
    source.Stop();

    const auto& events = played.events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::Play);
    EXPECT_EQ(events[0].clipName(), "engine");
    EXPECT_EQ(events[0].object.get(), &ship);
    EXPECT_EQ(events[0].position, (Vector3{3, 0, 4}));
    EXPECT_EQ(events[0].pitch, 1.5f);
    EXPECT_EQ(events[0].volume, 0.8f);
    EXPECT_TRUE(events[0].loop);
    EXPECT_EQ(events[1].kind, Kind::OneShot);
    EXPECT_NEAR(events[1].volume, 0.4f, 1e-6f);
    EXPECT_FALSE(events[1].loop);
    EXPECT_EQ(events[2].kind, Kind::AtPoint);
    EXPECT_FALSE(events[2].object);
    EXPECT_EQ(events[2].position, (Vector3{10, 0, 10}));
    EXPECT_EQ(events[2].volume, 0.25f);
    EXPECT_EQ(events[3].kind, Kind::Stop);
    EXPECT_EQ(events[3].clipName(), "engine");
}

TEST_F(AudioTest, IsPlayingLastsTheClipsLengthOverThePitchInRealTime) {
    auto& source = GameObject::Create("horn").AddComponent<AudioSource>();
    source.clip = Clip("horn", 1.0f);
    source.pitch = 2.0f;  // twice as fast: half a second
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Time::SetTimeScale(0.0f);  // a paused game does not hold sounds
    // 24 frames of 0.02 s make 0.48 s, just short of the half second; the two after them reach
    // 0.52 s. With the time scale at zero, a timer on game time would never get there.
    engine.Frames(24, 0.02);
    EXPECT_TRUE(source.isPlaying());
    engine.Frames(2, 0.02);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    // Two seconds is four times the clip's half second at this pitch, so only the loop can keep it
    // playing.
    engine.Frames(100, 0.02);
    EXPECT_TRUE(source.isPlaying());
    source.gameObject().SetActive(false);  // disabling stops it
    EXPECT_FALSE(source.isPlaying());
    // The one Stop comes from the deactivation. The first play ran out by itself and recorded
    // none.
    EXPECT_EQ(played.Count(Kind::Stop, "horn"), 1);

    // An inactive source plays nothing, with a warning.
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "horn"));
    // The two plays before the deactivation; the refused one must not reach the backend.
    EXPECT_EQ(played.Count(Kind::Play, "horn"), 2);
}

// Looks its clip up by name while the scene is being built, so the clip has to be registered
// before the scene loads. Nothing here calls Play: playOnAwake alone must start it.
void BuildGull() {
    auto& source = GameObject::Create("gull").AddComponent<AudioSource>();
    source.clip = AudioClips::Get("gull");
    source.playOnAwake = true;
}

TEST(AudioClipsTest, PlayOnAwakeStartsWithTheSceneAndClipsAreFoundByName) {
    AudioClips::Register(Clip("gull", 0.7f));
    TestEngine game({{"Coast", &BuildGull}});
    auto& recording = *game.engine().GetSystem<AudioSystem>()->recording();
    game.LoadScene("Coast");
    EXPECT_EQ(recording.Count(Kind::Play, "gull"), 1);

    LogCapture log;
    EXPECT_EQ(AudioClips::Get("no such clip"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no such clip"));
}

TEST_F(AudioTest, RandomSourcePicksByCumulativeWeight) {
    auto& random = GameObject::Create("gun").AddComponent<RandomAudioSource>();
    const ClipHandle a = Clip("a", 0.1f);
    const ClipHandle c = Clip("c", 0.1f);
    // The null clip's weight is left out, so the total is 4 and "a" owns the first quarter. A draw
    // of 0.24 gives 0.96, still "a"; 0.25 gives exactly 1.0, which already belongs to "c".
    // Counting the null entry would make the total 9 and move 0.24 to "c". The zero weight is
    // never picked, even on that boundary, and a draw of 1.0 must still land on the last usable
    // clip.
    random.clips = {{a, 1.0f}, {Clip("never", 0.1f), 0.0f}, {c, 3.0f}, {nullptr, 5.0f}};
    const struct {
        float draw;
        const ClipHandle* expected;
    } cases[] = {{0.0f, &a}, {0.2f, &a}, {0.24f, &a}, {0.25f, &c}, {0.9f, &c}, {1.0f, &c}};
    for (const auto& pick : cases) {
        const ClipHandle* picked = random.Pick(pick.draw);
        ASSERT_NE(picked, nullptr) << pick.draw;
        EXPECT_EQ(picked->get(), pick.expected->get()) << pick.draw;
    }
    // With no weight at all there is nothing to choose, and the answer is null rather than the
    // first clip.
    random.clips = {{a, 0.0f}};
    EXPECT_EQ(random.Pick(0.5f), nullptr);
}

TEST_F(AudioTest, PlayRandomPlaysAOneShotOnTheSourceBeside) {
    GameObject& gun = GameObject::Create("gun");
    gun.AddComponent<AudioSource>();
    auto& random = gun.AddComponent<RandomAudioSource>();
    random.clips = {{Clip("shot", 0.1f), 1.0f}};
    // One clip takes no draw: the game's random sequence goes on as if it
    // had not played.
    Random::Seed(7);
    const float expected = Random::value();
    Random::Seed(7);
    random.PlayRandom();
    random.PlayRandom();
    EXPECT_EQ(played.Count(Kind::OneShot, "shot"), 2);
    EXPECT_EQ(Random::value(), expected);

    auto& lonely = GameObject::Create("lonely").AddComponent<RandomAudioSource>();
    // It has the same clips as the gun, so the missing AudioSource is the only reason left for the
    // warning.
    lonely.clips = random.clips;
    LogCapture log;
    lonely.PlayRandom();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "lonely"));
}

}  // namespace

namespace {

// The listener is the main camera: at the origin looking along +z, so +x is its right.
struct SpatialAudioTest : AudioTest {
    SpatialAudioTest() {
        GameObject& ears = GameObject::Create("camera");
        ears.SetTag("MainCamera");
        ears.AddComponent<Camera>();
    }

    // Returns the source placed but silent, so a test can clear the recorder before calling Play.
    // It loops so that it cannot run out while frames pass.
    AudioSource& SourceAt(Vector3 position, float blend, float maxDistance) {
        auto& source = GameObject::Create("gull").AddComponent<AudioSource>();
        source.clip = Clip("gull", 1.0f);
        source.loop = true;
        source.spatialBlend = blend;
        source.maxDistance = maxDistance;
        source.transform().SetPosition(position);
        return source;
    }
};

TEST_F(SpatialAudioTest, DistanceAndSideSetTheVolumeAndPanFromTheMainCamera) {
    struct Case {
        const char* what;
        Vector3 position;
        float blend, maxDistance;
        AudioPlacement expected;
    };
    // Gain falls in a straight line to zero at maxDistance: 10 of 40 gives 0.75. Pan is the
    // sideways share of the distance: {-3, 0, 4} is 5 away, so -3/5 = -0.6. The blend mixes this
    // with the flat {1, 0}, so half of {0.75, 1} gives {0.875, 0.5}. At the ears there is no
    // direction, and pan stays 0.
    const Case cases[] = {
        {"flat", {10, 0, 0}, 0.0f, 40, {1.0f, 0.0f}},
        {"a quarter of the range off to the right", {10, 0, 0}, 1.0f, 40, {0.75f, 1.0f}},
        {"half placed", {10, 0, 0}, 0.5f, 40, {0.875f, 0.5f}},
        {"ahead and left", {-3, 0, 4}, 1.0f, 10, {0.5f, -0.6f}},
        {"beyond the range", {0, 0, 50}, 1.0f, 40, {0.0f, 0.0f}},
        {"half placed beyond the range", {0, 0, 50}, 0.5f, 40, {0.5f, 0.0f}},
        {"at the ears", {0, 0, 0}, 1.0f, 40, {1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        AudioSource& source = SourceAt(c.position, c.blend, c.maxDistance);
        // Also drops the Stop left by the previous case's deactivation, so event 0 is this case's
        // Play.
        played.Clear();
        source.Play();
        ASSERT_EQ(played.events().size(), 1u) << c.what;
        EXPECT_NEAR(played.events()[0].placement.gain, c.expected.gain, 1e-5f) << c.what;
        EXPECT_NEAR(played.events()[0].placement.pan, c.expected.pan, 1e-5f) << c.what;
        source.gameObject().SetActive(false);
    }
}

TEST_F(SpatialAudioTest, APlayingSoundFollowsItsSourceAndTheListenerEveryFrame) {
    AudioSource& flyingBy = SourceAt({-20, 0, 0}, 1.0f, 40);
    AudioSource& flat = SourceAt({30, 0, 0}, 0.0f, 40);
    flyingBy.Play();
    flat.Play();
    engine.Frames(1);
    // Stops the test here if nothing was placed, since the lines below dereference the result.
    ASSERT_TRUE(played.LastPlacement(flyingBy.id()));
    EXPECT_NEAR(played.LastPlacement(flyingBy.id())->pan, -1.0f, 1e-5f);
    EXPECT_FALSE(played.LastPlacement(flat.id())) << "a flat source is never placed";

    flyingBy.transform().SetPosition({0, 0, 10});  // passing in front
    engine.Frames(1);
    EXPECT_NEAR(played.LastPlacement(flyingBy.id())->gain, 0.75f, 1e-5f);
    EXPECT_NEAR(played.LastPlacement(flyingBy.id())->pan, 0.0f, 1e-5f);

    // The camera turns to face +x: the sound ahead is now on its left.
    Camera::main()->transform().SetEulerAngles({0, 90, 0});
    // The source has not moved since the last frame, so the new pan can only come from the
    // listener's turn.
    engine.Frames(1);
    EXPECT_NEAR(played.LastPlacement(flyingBy.id())->pan, -1.0f, 1e-4f);
}

}  // namespace
