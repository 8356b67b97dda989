/*
 * Polls the land each frame and compares it with the frame before, so the tick appears only on the
 * change from running to ended.
 */
#include "management_ui/operation_badge.h"

#include "management/region_handler.h"
#include "management_ui/duration_text.h"

void OperationBadge::Start() {
    if (busy) busy->SetActive(false);
    if (done) done->SetActive(false);
}

void OperationBadge::Update() {
    const Land* shown = land.get();
    if (!shown) return;
    const bool selected =
        RegionHandler::instance && RegionHandler::instance->SelectedRegion() == shown;
    const bool running = shown->remainingSeconds > 0.0f;
    if (busy) busy->SetActive(running);
    if (running && busyTime) busyTime->text = DurationText(shown->remainingSeconds);
    if (done) {
        if (running || selected) {
            done->SetActive(false);
        } else if (wasRunning_) {
            done->SetActive(true);
        }
    }
    // Ending while selected clears this too, so deselecting the land later brings no tick.
    wasRunning_ = running;
}
