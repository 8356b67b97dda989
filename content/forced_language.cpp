#include "content/forced_language.h"

#include "frontend/localization_manager.h"
#include "platform/game_object.h"
#include "platform/scene.h"

#include <string>

void ForceLanguage(std::string_view language) {
    if (language.empty()) return;
    auto& manager = GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    manager.LoadLocalizedText(std::string(language));
}
