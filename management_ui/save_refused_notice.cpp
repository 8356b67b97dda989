/*
 * Decides once, at start, whether the notice stays up and which wording it carries: a restored
 * copy comes first, then lack of room, while a save that was only refused leaves the labels as
 * they are.
 */
#include "management_ui/save_refused_notice.h"

#include "frontend/text_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"

#include <filesystem>

void SaveRefusedNotice::Start() {
    const Prefs& prefs = Prefs::Current();
    const Prefs::RestoredSave* restored = prefs.restoredSave();
    const std::optional<Prefs::NoRoom> noRoom = prefs.waitingForRoom();
    gameObject().SetActive(prefs.replacesRefusedSave() || restored || noRoom);
    if (!restored && !noRoom) return;
    // The object is already active here, so with a label missing the notice still shows, in its
    // existing wording.
    if (!title || !body || !button) {
        Log::Error(
            "SaveRefusedNotice has no title, body or button label to tell of the restored or "
            "unwritable save.");
        return;
    }
    button->SetKey(TextKeys::PlayOn);
    auto* localized = body->GetComponent<LocalizedText>();
    if (restored) {
        // What a restore lost outweighs what may yet be written.
        title->SetKey(TextKeys::SaveRestoredTitle);
        if (localized) localized->SetKey(TextKeys::SaveRestoredBody);
        // The name alone: the folder is the save's own, and a full path would not fit.
        const std::string kept = std::filesystem::path(restored->damagedKeptAs).filename().string();
        // The key must be set before this: Fill first rewrites the body from its language text,
        // then puts the values in.
        body->Fill({{"time", restored->copyMadeAt}, {"file", kept}});
        return;
    }
    title->SetKey(TextKeys::SaveNoRoomTitle);
    if (localized) {
        localized->SetKey(*noRoom == Prefs::NoRoom::DiskFull ? TextKeys::SaveDiskFullBody
                                                             : TextKeys::SaveFileLimitBody);
    }
}

void SaveRefusedNotice::Hide() { gameObject().SetActive(false); }
