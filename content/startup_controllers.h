#pragma once

#include "platform/animation.h"

#include <memory>

// The start-up scenes' animations, as authored data.

// The splash: one state that calls PlaySound(0), PlaySound(1) on its beats and
// LoadScene at its end.
std::shared_ptr<const AnimatorController> SplashController();
// The language scene's farewell: waits, and on "LangDone" plays a short
// state whose end calls AnimationComplete.
std::shared_ptr<const AnimatorController> LangDoneController();
// The opening's full-screen fade: dark at first; "FadeIn" clears it, "FadeOut"
// darkens it and calls FadedOut once dark, then "FadeIn" clears it again and
// calls FadedIn.
std::shared_ptr<const AnimatorController> FadeController();

namespace FadeStates {
inline constexpr const char* Start = "Start";
inline constexpr const char* FadingIn = "FadingIn";
inline constexpr const char* Clear = "Clear";
inline constexpr const char* FadingOut = "FadingOut";
inline constexpr const char* Dark = "Dark";
}  // namespace FadeStates

namespace SplashTiming {
// Seconds the splash stands before the language scene.
inline constexpr float kLength = 3.2f;
}  // namespace SplashTiming
