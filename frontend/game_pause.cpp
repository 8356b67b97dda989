/*
 * Keeps a fixed table of owner addresses, where null marks a free slot, and drives the time scale
 * from it. Hold fills a slot and stops the clock; Release empties one and restarts the clock once
 * no owner is left.
 */
#include "frontend/game_pause.h"

#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>

void GamePause::Hold(const void* owner) {
    if (owner == nullptr || IsHeldBy(owner)) return;
    const auto free = std::find(owners_.begin(), owners_.end(), nullptr);
    if (free == owners_.end()) {
        Log::Error("GamePause: more than ", owners_.size(), " owners; this pause is refused.");
        return;
    }
    *free = owner;
    Time::SetTimeScale(0.0f);
}

void GamePause::Release(const void* owner) {
    const auto held = std::find(owners_.begin(), owners_.end(), owner);
    // The null test is needed because a search for null would match a free slot.
    if (owner == nullptr || held == owners_.end()) return;
    *held = nullptr;
    if (!IsHeld()) Time::SetTimeScale(1.0f);
}

void GamePause::ReleaseAll() {
    owners_.fill(nullptr);
    Time::SetTimeScale(1.0f);
}

bool GamePause::IsHeld() {
    return std::any_of(owners_.begin(), owners_.end(), [](const void* o) { return o != nullptr; });
}

bool GamePause::IsHeldBy(const void* owner) {
    return owner != nullptr && std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
}
