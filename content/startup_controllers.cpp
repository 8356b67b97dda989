#include "content/startup_controllers.h"

#include <string>

namespace {

AnimatorCondition Trigger(std::string name) {
    AnimatorCondition condition;
    condition.kind = AnimatorCondition::Kind::Trigger;
    condition.parameter = std::move(name);
    return condition;
}

// Long enough to read as a fade, short enough not to hold up a statement.
constexpr float kFadeSeconds = 0.6f;
// Dark just long enough for the next statement to be swapped in unseen.
constexpr float kDarkSeconds = 0.15f;

}  // namespace

std::shared_ptr<const AnimatorController> SplashController() {
    auto splash = std::make_shared<AnimatorController>();
    splash->name = "Splash";
    splash->states = {{"Splash", SplashTiming::kLength, false}};
    splash->defaultState = "Splash";
    // A chime as the emblem appears, a whale's call under the name.
    splash->events = {{"Splash", 0.2f, "PlaySound", 0},
                      {"Splash", 1.2f, "PlaySound", 1},
                      {"Splash", SplashTiming::kLength, "LoadScene", 0}};
    return splash;
}

std::shared_ptr<const AnimatorController> LangDoneController() {
    auto done = std::make_shared<AnimatorController>();
    done->name = "LangDone";
    done->states = {{"Waiting", 1.0f, true}, {"Leaving", 0.5f, false}};
    done->defaultState = "Waiting";
    done->transitions = {{"Waiting", "Leaving", {Trigger("LangDone")}, false}};
    done->events = {{"Leaving", 0.5f, "AnimationComplete", 0}};
    return done;
}

std::shared_ptr<const AnimatorController> FadeController() {
    using namespace FadeStates;
    auto fade = std::make_shared<AnimatorController>();
    fade->name = "Fade";
    fade->states = {{Start, 1.0f, true},
                    {FadingIn, kFadeSeconds, false},
                    {Clear, 1.0f, true},
                    {FadingOut, kFadeSeconds, false},
                    {Dark, kDarkSeconds, false}};
    fade->defaultState = Start;
    fade->transitions = {
        // Asked to fade out before anything was shown (a video that never
        // came): it is dark already, so it counts as faded out at once.
        {Start, Dark, {Trigger("FadeOut")}, false},
        {Start, FadingIn, {Trigger("FadeIn")}, false},
        {Clear, FadingOut, {Trigger("FadeOut")}, false},
        {FadingOut, Dark, {}, true},
        {Dark, FadingIn, {Trigger("FadeIn")}, true},
        {FadingIn, Clear, {}, true},
    };
    fade->events = {{Dark, 0.0f, "FadedOut", 0}, {FadingIn, kFadeSeconds, "FadedIn", 0}};
    return fade;
}
