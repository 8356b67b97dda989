#include "content/intro_art.h"
#include "content/startup_backdrop.h"
#include "content/startup_controllers.h"
#include "content/startup_scenes.h"
#include "content/synth_clips.h"
#include "content/ui_kit.h"
#include "frontend/splash_screen.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/ui.h"

using namespace UiKit;

void BuildSplash() {
    RegisterSynthClips();
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>().Stretch();
    Transform& canvas = canvasObject.transform();
    BuildStartupBackdrop(canvas, true);

    Image& emblem = Icon("SplashEmblem", canvas, {kCenter, {0.0f, 60.0f}, {200.0f, 200.0f}},
                         IntroSprites::Emblem);
    emblem.color = Palette::Teal;
    // No language is chosen yet: the name is the same in every language.
    ValueLabel("SplashName", canvas, {kCenter, {0.0f, -90.0f}, {600.0f, 90.0f}}, 64, Palette::Sand)
        .text = "OVELA";

    GameObject& splash = GameObject::Create("SplashScreen");
    splash.AddComponent<AudioSource>();
    splash.AddComponent<Animator>().controller = SplashController();
    auto& screen = splash.AddComponent<SplashScreen>();
    // The chime runs a little long on its own; squeezed, it lands on the name.
    screen.sounds = {{AudioClips::Get(ClipNames::Ban), 1.0f},
                     {AudioClips::Get(ClipNames::WhaleCall), 0.0f}};
    screen.nextSceneName = "LanguageSelection";
}
