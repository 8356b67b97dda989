#include "content/synth_clips.h"
#include "engine/audio/audio_event.h"
#include "engine/core/engine.h"
#include "engine/desktop/audio_mixer_backend.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/options.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A second of a soft tone, long enough to still sound when the test looks.
ClipHandle Tone(const char* name, AudioBus bus) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 22050;
    clip->bus = bus;
    clip->samples.resize(22050);
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        const double t = static_cast<double>(i) / clip->sampleRate;
        clip->samples[i] =
            static_cast<std::int16_t>(8000.0 * std::sin(2.0 * std::numbers::pi * 441.0 * t));
    }
    return clip;
}

// Sets an environment variable for the life of the object, then puts it back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// SDL's dummy driver plays in real time into nothing, on any machine; the
// test picks it itself rather than trust the environment it was started in.
std::unique_ptr<MixerAudioBackend> OpenOnDummyDriver() {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto mixer = MixerAudioBackend::Open(error);
    EXPECT_TRUE(mixer) << error;
    return mixer;
}

// The game's path: an engine whose sources play through the mixer on SDL's dummy
// driver, with the player's options in a file of its own.
struct MixerEngineTest : ::testing::Test {
    ScratchFolder folder{"ovela-mixer"};
    MixerAudioBackend* mixer = nullptr;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        auto backend = OpenOnDummyDriver();
        ASSERT_TRUE(backend);
        mixer = backend.get();
        EngineOptions options;
        options.audio = std::move(backend);
        options.optionsFile = folder.path() / "options.json";
        engine = std::make_unique<Engine>(std::move(options));
    }

    AudioSource& Source(const char* name, AudioBus bus, float volume) {
        auto& source = GameObject::Create(name).AddComponent<AudioSource>();
        source.clip = Tone(name, bus);
        source.volume = volume;
        source.loop = true;
        return source;
    }
};

TEST_F(MixerEngineTest, SourcesPlayAtTheirVolumeTimesThePlayersOptions) {
    AudioSource& music = Source("music", AudioBus::Music, 0.5f);
    AudioSource& shots = Source("shots", AudioBus::Effects, 0.8f);
    music.Play();
    shots.Play();
    ASSERT_TRUE(mixer->IsPlaying(music.id()));
    ASSERT_TRUE(mixer->IsPlaying(shots.id()));

    struct Case {
        float master, musicBus, effectsBus;
    };
    // Defaults first; the mixer's steps are 1/128.
    for (const Case& c : {Case{1.0f, 0.6f, 1.0f}, Case{0.5f, 0.4f, 1.0f}, Case{1.0f, 0.0f, 0.25f},
                          Case{0.0f, 1.0f, 1.0f}}) {
        GameOptions options = Options::Current();
        options.masterVolume = c.master;
        options.musicVolume = c.musicBus;
        options.effectsVolume = c.effectsBus;
        Options::Set(options);
        EXPECT_NEAR(mixer->AppliedVolume(music.id()), 0.5f * c.master * c.musicBus, 1.0f / 128)
            << c.master << " " << c.musicBus;
        EXPECT_NEAR(mixer->AppliedVolume(shots.id()), 0.8f * c.master * c.effectsBus, 1.0f / 128)
            << c.master << " " << c.effectsBus;
    }

    // A one-shot plays beside the source's clip; Stop ends the clip, and a new
    // sound starts at the volume the options give now.
    shots.PlayOneShot(Tone("extra", AudioBus::Effects));
    EXPECT_TRUE(mixer->IsPlaying(shots.id()));
    shots.Stop();
    EXPECT_FALSE(mixer->IsPlaying(shots.id()));
    EXPECT_TRUE(mixer->IsPlaying(music.id()));
    Options::Set(GameOptions{});
    shots.Play();
    EXPECT_NEAR(mixer->AppliedVolume(shots.id()), 0.8f, 1.0f / 128);
}

TEST_F(MixerEngineTest, APlacedSoundIsAttenuatedAndPannedOnItsChannel) {
    GameObject& ears = GameObject::Create("camera");
    ears.SetTag("MainCamera");
    ears.AddComponent<Camera>();
    AudioSource& gull = Source("gull", AudioBus::Effects, 1.0f);
    gull.spatialBlend = 1.0f;
    gull.maxDistance = 40.0f;
    gull.transform().SetPosition({10, 0, 0});  // a quarter of the range, to the right
    gull.Play();
    EXPECT_NEAR(mixer->AppliedVolume(gull.id()), 0.75f, 1.0f / 128);
    EXPECT_EQ(mixer->AppliedPanning(gull.id()), (std::pair<int, int>{0, 255}));

    gull.transform().SetPosition({-10, 0, 10});  // ahead and to the left, a little further
    engine->RunFrame(0.02);
    const float gain = 1.0f - std::sqrt(200.0f) / 40.0f;
    EXPECT_NEAR(mixer->AppliedVolume(gull.id()), gain, 1.0f / 128);
    const int right = static_cast<int>(std::lround(255.0f * (1.0f - std::sqrt(0.5f))));
    EXPECT_EQ(mixer->AppliedPanning(gull.id()), (std::pair<int, int>{255, right}));

    // A flat sound on a channel is never panned.
    AudioSource& music = Source("music", AudioBus::Effects, 1.0f);
    music.Play();
    EXPECT_EQ(mixer->AppliedPanning(music.id()), (std::pair<int, int>{255, 255}));
}

// What a player would hear, through SDL's disk driver, which writes the mix to
// a file as it plays, in real time: stereo floats at the device's 44.1 kHz.
// `play` gets the open mixer and plays what it likes; the mix is what the
// driver wrote until it returned.
std::vector<float> RecordMix(const std::function<void(MixerAudioBackend&)>& play) {
    ScratchFolder folder{"ovela-mixer-disk"};
    const std::filesystem::path file = folder.path() / "mix.raw";
    {
        ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
        ScopedEnvironment output("SDL_DISKAUDIOFILE", file.c_str());
        std::string error;
        auto mixer = MixerAudioBackend::Open(error);
        if (!mixer) {
            ADD_FAILURE() << error;
            return {};
        }
        play(*mixer);
    }
    const std::string bytes = ScratchFolder::Read(file);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// The tone's frequency from its rising zero crossings, and its loudest sample
// in the clip's 16-bit steps.
struct Heard {
    double hertz = 0.0;
    int peak = 0;
};

Heard Listen(const ClipHandle& clip, float pitch, float volume) {
    const std::vector<float> frames = RecordMix([&](MixerAudioBackend& mixer) {
        AudioEvent play;
        play.clip = clip;
        play.source = ObjectId{1, 1};
        play.pitch = pitch;
        play.volume = volume;
        play.loop = true;
        mixer.Submit(play);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(300));  // the driver runs in real time
    });
    Heard heard;
    std::size_t first = 0;
    std::size_t last = 0;
    int crossings = 0;
    float peak = 0.0f;
    for (std::size_t i = 2; i + 1 < frames.size(); i += 2) {  // the left channel
        peak = std::max(peak, std::abs(frames[i]));
        if (frames[i - 2] < 0 && frames[i] >= 0) {
            if (crossings++ == 0) first = i / 2;
            last = i / 2;
        }
    }
    heard.peak = static_cast<int>(std::lround(peak * 32768.0f));
    if (crossings > 1) heard.hertz = (crossings - 1) * 44100.0 / static_cast<double>(last - first);
    return heard;
}

TEST(MixerBackendTest, TheMixPlaysTheClipAtItsPitchAndVolume) {
    const ClipHandle clip = Tone("tone", AudioBus::Effects);
    const Heard plain = Listen(clip, 1.0f, 0.5f);
    EXPECT_NEAR(plain.hertz, 441.0, 5.0);
    EXPECT_NEAR(plain.peak, 4000, 200);  // the clip's 8000 at half volume
    const Heard higher = Listen(clip, 2.0f, 1.0f);
    EXPECT_NEAR(higher.hertz, 882.0, 10.0);
    EXPECT_NEAR(higher.peak, 8000, 400);
}

TEST(MixerBackendTest, AClipIsConvertedOncePerPitch) {
    auto mixer = OpenOnDummyDriver();
    ASSERT_TRUE(mixer);
    const ClipHandle clip = Tone("horn", AudioBus::Effects);
    AudioEvent event;
    event.kind = AudioEvent::Kind::OneShot;
    event.clip = clip;
    for (float pitch : {1.0f, 1.0f, 1.5f, 1.5f, 1.0f}) {
        event.pitch = pitch;
        mixer->Submit(event);
    }
    EXPECT_EQ(mixer->convertedCount(), 2);
}

// A clip still being made: a one-off sound asked of it is skipped for good, as
// it would come late; a loop waits and starts once the clip is ready, unless
// its source stopped or played something else meanwhile.
TEST(MixerBackendTest, ASoundOfAClipNotYetMadeIsSkippedButALoopWaitsForIt) {
    auto mixer = OpenOnDummyDriver();
    ASSERT_TRUE(mixer);
    auto pending = std::make_shared<AudioClip>();
    pending->name = "music";
    pending->sampleRate = 22050;
    pending->MarkPending();
    const auto play = [&](AudioEvent::Kind kind, ObjectId source, bool loop) {
        AudioEvent event;
        event.kind = kind;
        event.clip = pending;
        event.source = source;
        event.loop = loop;
        mixer->Submit(event);
    };
    const ObjectId looping{1, 1};
    const ObjectId once{2, 1};
    const ObjectId stopped{3, 1};
    play(AudioEvent::Kind::Play, looping, true);
    play(AudioEvent::Kind::Play, once, false);
    play(AudioEvent::Kind::OneShot, once, false);
    play(AudioEvent::Kind::Play, stopped, true);
    AudioEvent stop;
    stop.kind = AudioEvent::Kind::Stop;
    stop.source = stopped;
    mixer->Submit(stop);
    mixer->Update();
    EXPECT_FALSE(mixer->IsPlaying(looping));
    EXPECT_EQ(mixer->convertedCount(), 0) << "nothing reads a clip before it is ready";

    pending->samples = Tone("music", AudioBus::Music)->samples;
    pending->MarkReady();
    mixer->Update();
    EXPECT_TRUE(mixer->IsPlaying(looping));
    EXPECT_FALSE(mixer->IsPlaying(once));
    EXPECT_FALSE(mixer->IsPlaying(stopped));
    EXPECT_EQ(mixer->convertedCount(), 1);
}

// When every channel is busy with repeated fire, a game event takes the oldest
// shot's channel and another shot goes unheard; a clip's cap leaves its extra
// copies out before they take a channel at all. Loops are never taken.
TEST(MixerBackendTest, AGameEventTakesAShotsChannelAndACappedClipLeavesItsExtraCopiesOut) {
    auto mixer = OpenOnDummyDriver();
    ASSERT_TRUE(mixer);
    const auto clipOf = [](const char* name, AudioPriority priority, int maxVoices) {
        auto clip = std::const_pointer_cast<AudioClip>(Tone(name, AudioBus::Effects));
        clip->priority = priority;
        clip->maxVoices = maxVoices;
        return ClipHandle(clip);
    };
    const ClipHandle shot = clipOf("shot", AudioPriority::Repeat, 0);
    const ClipHandle capped = clipOf("capped", AudioPriority::Repeat, 2);
    const ClipHandle call = clipOf("call", AudioPriority::Event, 0);
    const auto submit = [&](AudioEvent::Kind kind, const ClipHandle& clip, std::uint32_t source) {
        AudioEvent event;
        event.kind = kind;
        event.clip = clip;
        event.source = ObjectId{source, 1};
        event.loop = kind == AudioEvent::Kind::Play;
        mixer->Submit(event);
    };
    for (int copy = 0; copy < 3; ++copy) submit(AudioEvent::Kind::OneShot, capped, 1);
    EXPECT_EQ(mixer->VoicesOf(capped.get()), 2);
    EXPECT_EQ(mixer->tally().capped, 1);

    submit(AudioEvent::Kind::Play, call, 2);  // a loop of event priority
    for (int copy = 0; copy < MixerAudioBackend::kChannels; ++copy) {
        submit(AudioEvent::Kind::OneShot, shot, 3);
    }
    const int shots = mixer->VoicesOf(shot.get());
    EXPECT_EQ(shots, MixerAudioBackend::kChannels - 3);
    EXPECT_EQ(mixer->tally().dropped, 3);
    EXPECT_EQ(mixer->tally().droppedEvents, 0);

    submit(AudioEvent::Kind::OneShot, call, 4);
    submit(AudioEvent::Kind::OneShot, call, 4);
    EXPECT_EQ(mixer->tally().taken, 2);
    EXPECT_EQ(mixer->tally().droppedEvents, 0);
    EXPECT_EQ(mixer->VoicesOf(call.get()), 3);
    EXPECT_TRUE(mixer->IsPlaying(ObjectId{2, 1})) << "the loop keeps its channel";
    // The capped clip's oldest copies went first, being the oldest shots.
    EXPECT_EQ(mixer->VoicesOf(capped.get()), 0);
    EXPECT_EQ(mixer->VoicesOf(shot.get()), shots);
}

// A held fight as the mixer gets it: every gun of five vessels firing at full
// volume many times a second, explosions, the whales' calls and the sinkings'
// sounds over the engine and the music. What it plays stays under full scale,
// the shots past their cap are left out, and no game event misses a channel.
TEST(MixerBackendTest, AHeldFightNeverReachesFullScaleAndEveryGameEventIsHeard) {
    RegisterSynthClips();
    const auto clip = [](const char* name) { return AudioClips::Get(name); };
    MixerAudioBackend::Tally tally;
    const std::vector<float> mix = RecordMix([&](MixerAudioBackend& mixer) {
        const auto submit = [&](AudioEvent::Kind kind, const ClipHandle& played, ObjectId source,
                                bool loop = false) {
            AudioEvent event;
            event.kind = kind;
            event.clip = played;
            event.source = source;
            event.loop = loop;
            mixer.Submit(event);
        };
        submit(AudioEvent::Kind::Play, clip(ClipNames::MapMusic), ObjectId{1, 1}, true);
        submit(AudioEvent::Kind::Play, clip(ClipNames::EngineLoop), ObjectId{2, 1}, true);
        const ClipHandle shots[] = {clip(ClipNames::Gunshot1), clip(ClipNames::Gunshot2),
                                    clip(ClipNames::Gunshot3)};
        const ClipHandle events[] = {clip(ClipNames::WhaleCall), clip(ClipNames::Explosion),
                                     clip(ClipNames::ScoreUp), clip(ClipNames::Click)};
        for (int step = 0; step < 60; ++step) {
            for (std::uint32_t gun = 0; gun < 10; ++gun) {
                submit(AudioEvent::Kind::OneShot, shots[(step + gun) % 3], ObjectId{10 + gun, 1});
            }
            if (step % 6 == 0) {
                for (const ClipHandle& event : events) {
                    submit(AudioEvent::Kind::AtPoint, event, ObjectId{});
                }
            }
            mixer.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        tally = mixer.tally();
    });
    ASSERT_FALSE(mix.empty());
    const auto atFullScale =
        std::count_if(mix.begin(), mix.end(), [](float x) { return std::abs(x) >= 1.0f; });
    const float peak = std::abs(*std::max_element(
        mix.begin(), mix.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_EQ(atFullScale, 0);
    EXPECT_GT(peak, 0.5f) << "loud, as a fight is";
    EXPECT_EQ(tally.droppedEvents, 0);
    EXPECT_GT(tally.capped, 0) << "most of the shots are left out";
    EXPECT_GE(tally.played, 2 + 4 * 10);
}

TEST(MixerBackendTest, WithNoDeviceTheGameRunsSilentAfterOneWarning) {
    LogCapture log;
    std::unique_ptr<AudioBackend> backend;
    {
        ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
        backend = MakeMixerAudioBackend();
    }
    ASSERT_TRUE(backend);
    EXPECT_EQ(dynamic_cast<MixerAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No sound device"));

    AudioEvent play;
    play.clip = Tone("horn", AudioBus::Effects);
    play.loop = true;
    backend->Submit(play);
    backend->Update();
    EXPECT_EQ(log.entries().size(), 1u);

    // The device is released with the silent backend too: the next one opens.
    backend.reset();
    EXPECT_TRUE(OpenOnDummyDriver());
}

}  // namespace
