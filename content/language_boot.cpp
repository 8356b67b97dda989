#include "content/language_boot.h"

#include "frontend/localization_manager.h"
#include "platform/game_object.h"
#include "platform/scene.h"

#include <string>

namespace {

constexpr std::string_view kDefaultLanguage = "English";

}  // namespace

void StartLanguage(std::string_view requested) {
    // Waking, the manager loads the language stored from an earlier choice.
    auto& manager = GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    if (!requested.empty()) manager.LoadLocalizedText(std::string(requested));
    // A name that is not one of the game's languages loads nothing; fall back
    // so the player never faces a screen of missing texts.
    if (!manager.localizedText || manager.localizedText->empty()) {
        manager.LoadLocalizedText(std::string(kDefaultLanguage));
    }
}
