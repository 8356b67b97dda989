/*
 * Answers the splash animation's events, bound by name in Awake: one plays a sound fitted to a
 * given duration, the other moves on to the next scene. A bad index or an unset reference is
 * logged and costs only that sound.
 */
#include "frontend/splash_screen.h"

#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/log.h"

void SplashScreen::Awake() {
    if (!mySrc) mySrc = GetComponent<AudioSource>();
    if (auto* anim = GetComponent<Animator>()) {
        anim->BindEvent("PlaySound", this, &SplashScreen::PlaySound);
        anim->BindEvent("LoadScene", this, &SplashScreen::LoadScene);
    }
}

void SplashScreen::PlaySound(int ind) {
    if (ind < 0 || ind >= static_cast<int>(sounds.size())) {
        Log::Error("SplashScreen \"", name(), "\": sound ", ind, " of ", sounds.size(),
                   " asked for in sounds; nothing plays.");
        return;
    }
    const TimedSound& sound = sounds[static_cast<std::size_t>(ind)];
    if (!mySrc || !sound.audio) {
        Log::Error("SplashScreen \"", name(), "\": ", !mySrc ? "mySrc" : "sounds[].audio",
                   " is not set; sound ", ind, " does not play.");
        return;
    }
    mySrc->clip = sound.audio;
    // A clip of playTime 0 would play at an infinite pitch: it keeps its own speed.
    const float length = sound.audio->length();
    // Pitch doubles as playback speed: a clip of 3 seconds with playTime 2 gets 1.5 and ends after
    // 2 seconds.
    mySrc->pitch = sound.playTime > 0.0f && length > 0.0f ? length / sound.playTime : 1.0f;
    mySrc->Play();
}

void SplashScreen::LoadScene() {
    const int count = SceneManager::sceneCountInBuildSettings();
    // The name is looked up in the build list first, so an unknown one can be replaced by the
    // following scene.
    for (int i = 0; i < count; ++i) {
        if (SceneManager::sceneNameByBuildIndex(i) == nextSceneName) {
            SceneManager::LoadScene(nextSceneName);
            return;
        }
    }
    // A splash that leads nowhere would end the launch on a still picture.
    const int next = SceneManager::activeSceneBuildIndex() + 1;
    Log::Error("SplashScreen \"", name(), "\": nextSceneName \"", nextSceneName,
               "\" is not in the build; going on to scene ", next, ".");
    // In the last scene of the build, `next` equals `count` and nothing is loaded.
    if (next < count) SceneManager::LoadScene(next);
}
