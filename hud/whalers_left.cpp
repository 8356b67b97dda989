/*
 * Polls the GameManager each frame and writes the sum of present and expected whalers as text.
 */
#include "hud/whalers_left.h"

#include "hud/mission_readout.h"
#include "platform/ui.h"

#include <algorithm>
#include <string>

namespace GameView {

int WhalersLeft::Shown(int present, int toCome) {
    // Each part is clamped by itself, so a negative one cannot reduce the other: -1 and 3 show 3,
    // not 2.
    return std::max(0, present) + std::max(0, toCome);
}

void WhalersLeft::Update() {
    if (!missing_.Check(static_cast<bool>(count), *this, "count")) return;
    const GameManager* manager = GameManager::instance.get();
    if (!missing_.Check(manager != nullptr, *this, "GameManager instance")) return;
    const int toCome = manager->whalerSpawner ? manager->whalerSpawner->totalEnemiesToSpawn : 0;
    const int shown = Shown(manager->remainingWhalers, toCome);
    if (shown == shown_) return;
    shown_ = shown;
    count->text = std::to_string(shown);  // a few digits: within the string's own buffer
}

}  // namespace GameView
