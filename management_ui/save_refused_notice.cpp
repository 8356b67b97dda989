#include "management_ui/save_refused_notice.h"

#include "frontend/text_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"

#include <filesystem>

void SaveRefusedNotice::Start() {
    const Prefs& prefs = Prefs::Current();
    const Prefs::RestoredSave* restored = prefs.restoredSave();
    gameObject().SetActive(prefs.replacesRefusedSave() || restored);
    if (!restored) return;
    if (!title || !body || !button) {
        Log::Error(
            "SaveRefusedNotice has no title, body or button label to tell of the restored "
            "save.");
        return;
    }
    title->SetKey(TextKeys::SaveRestoredTitle);
    button->SetKey(TextKeys::PlayOn);
    if (auto* localized = body->GetComponent<LocalizedText>()) {
        localized->SetKey(TextKeys::SaveRestoredBody);
    }
    // The name alone: the folder is the save's own, and a full path would not fit.
    const std::string kept = std::filesystem::path(restored->damagedKeptAs).filename().string();
    body->Fill({{"time", restored->copyMadeAt}, {"file", kept}});
}

void SaveRefusedNotice::Hide() { gameObject().SetActive(false); }
