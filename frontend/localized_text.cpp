#include "frontend/localized_text.h"

#include "frontend/control_names.h"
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

void LocalizedText::OnEnable() {
    // The player may have rebound a control since the text was last shown.
    if (namesControls_) UpdateText();
}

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
    namesControls_ = label->text.find("{keys:") != std::string::npos ||
                     label->text.find("{pad:") != std::string::npos;
    if (namesControls_) label->text = ControlNames::FillControls(label->text);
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
