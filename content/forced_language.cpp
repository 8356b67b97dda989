/*
 * Creates the localization manager ahead of the first scene and loads a language into it: the one
 * given or, for a direct start, the remembered one or the fallback.
 */
#include "content/forced_language.h"

#include "frontend/localization_manager.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "progress/store_keys.h"

#include <string>

namespace {

constexpr std::string_view kFallbackLanguage = "English";

// The scenes that come before the choice, or make it.
bool DecidesLanguage(std::string_view scene) {
    // No scene named means an ordinary launch, which comes to the language choice by itself.
    return scene.empty() || scene == "Splash" || scene == "LanguageSelection";
}

}  // namespace

void ForceLanguage(std::string_view language) {
    if (language.empty()) return;
    auto& manager = GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    manager.LoadLocalizedText(std::string(language));
}

void LoadLanguageForDirectStart(std::string_view scene) {
    if (DecidesLanguage(scene)) return;
    const std::string remembered = Prefs::Current().GetString(StoreKeys::LanguageSet);
    // The view points into `remembered`, which outlives the call.
    ForceLanguage(remembered.empty() ? kFallbackLanguage : std::string_view(remembered));
}
