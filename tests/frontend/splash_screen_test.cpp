// The splash's animation events on a small build: the sounds it plays at its
// beats, stretched to their playTime, and where it goes at its end.
#include "frontend/splash_screen.h"

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

ClipHandle Clip(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "chime";
    clip->samples.resize(static_cast<std::size_t>(seconds * static_cast<float>(clip->sampleRate)));
    return clip;
}

void Empty() {}

struct SplashScreenTest : ::testing::Test {
    SplashScreen& MakeSplash() {
        GameObject& object = GameObject::Create("SplashScreen");
        object.AddComponent<AudioSource>();
        auto& splash = object.AddComponent<SplashScreen>();
        splash.sounds = {{Clip(2.0f), 2.0f},
                         {Clip(2.0f), 1.0f},
                         {Clip(2.0f), 0.0f},
                         {Clip(2.0f), 4.0f},
                         {nullptr, 1.0f}};
        return splash;
    }

    TestEngine engine{{{"Splash", &Empty}, {"LanguageSelection", &Empty}, {"Opening", &Empty}}};
};

TEST_F(SplashScreenTest, ASoundLastsItsPlayTime) {
    ASSERT_TRUE(engine.LoadScene("Splash"));
    SplashScreen& splash = MakeSplash();
    const struct {
        int index;
        float pitch;
    } cases[] = {
        {0, 1.0f},  // as long as the clip: its own speed
        {1, 2.0f},  // half as long: twice as fast
        {2, 1.0f},  // no time given: its own speed, not an endless one
        {3, 0.5f},
    };
    for (const auto& c : cases) {
        splash.mySrc->pitch = 7.0f;
        splash.PlaySound(c.index);
        EXPECT_FLOAT_EQ(splash.mySrc->pitch, c.pitch) << c.index;
        EXPECT_EQ(splash.mySrc->clip, splash.sounds[static_cast<std::size_t>(c.index)].audio);
        EXPECT_TRUE(splash.mySrc->isPlaying()) << c.index;
    }
}

// The splash's animation names the sound by the int its event carries.
TEST_F(SplashScreenTest, AnAnimationBeatPlaysTheSoundItNames) {
    ASSERT_TRUE(engine.LoadScene("Splash"));
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Splash", 1.0f, false}};
    controller->defaultState = "Splash";
    controller->events = {{"Splash", 0.1f, "PlaySound", 1}};
    GameObject& object = GameObject::Create("SplashScreen");
    object.AddComponent<AudioSource>();
    object.AddComponent<Animator>().controller = controller;
    auto& splash = object.AddComponent<SplashScreen>();
    splash.sounds = {{Clip(1.0f), 1.0f}, {Clip(2.0f), 1.0f}};
    engine.Frames(10);
    EXPECT_EQ(splash.mySrc->clip, splash.sounds[1].audio);
    EXPECT_FLOAT_EQ(splash.mySrc->pitch, 2.0f);
}

TEST_F(SplashScreenTest, ASoundThatIsNotThereIsAnErrorAndPlaysNothing) {
    ASSERT_TRUE(engine.LoadScene("Splash"));
    SplashScreen& splash = MakeSplash();
    for (const int index : {-1, 5, 4}) {  // before, past and at the clip-less entry
        LogCapture log;
        splash.mySrc->Stop();
        splash.PlaySound(index);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << index;
        EXPECT_FALSE(splash.mySrc->isPlaying()) << index;
    }
}

TEST_F(SplashScreenTest, LoadsItsNextSceneOrElseTheOneAfterItInTheBuild) {
    const struct {
        const char* nextSceneName;
        const char* loaded;
        int errors;
    } cases[] = {
        {"Opening", "Opening", 0},
        {"Languageselection", "LanguageSelection", 1},  // names match exactly
        {"", "LanguageSelection", 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(engine.LoadScene("Splash"));
        SplashScreen& splash = MakeSplash();
        splash.nextSceneName = c.nextSceneName;
        LogCapture log;
        splash.LoadScene();
        engine.Frames(1);
        EXPECT_EQ(SceneManager::activeSceneName(), c.loaded) << c.nextSceneName;
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.nextSceneName;
    }
}

}  // namespace
