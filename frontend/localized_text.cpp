#include "frontend/localized_text.h"

#include "frontend/localization_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"

#include <utility>

void LocalizedText::SetKey(std::string newKey) {
    key = std::move(newKey);
    UpdateText();
}

void LocalizedText::Start() { UpdateText(); }

void LocalizedText::UpdateText() {
    Text* label = GetComponent<Text>();
    if (!label) {
        Log::Warning("LocalizedText on \"", name(), "\" has no text label to fill.");
        return;
    }
    const LocalizationManager* manager = LocalizationManager::instance.get();
    if (!manager) {
        // No language at all (a scene opened on its own): say so rather than
        // leave the label blank; its own font and size stay.
        label->text = std::string(LocalizationManager::kMissingText);
        return;
    }
    // Into the label's own storage: a message with values is rewritten often.
    label->text.assign(manager->LocalizedView(key));
    label->font = manager->GetFont();
    switch (size) {
        case TextSize::Big:
            label->fontSize = manager->GetBigSize();
            break;
        case TextSize::Normal:
            label->fontSize = manager->GetNormalSize();
            break;
        default:
            label->fontSize = manager->GetSmallSize();
            break;
    }
}
