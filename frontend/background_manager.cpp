/*
 * Sends pooled waves one at a time from a start point, with random pauses between attempts. Start
 * tilts the pool, Update counts spawnDelay down and calls SpawnWave, and currInd leads through the
 * pool in a circle. A wave whose object is inactive counts as free to send.
 */
#include "frontend/background_manager.h"

#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"

namespace MenuAesthetics {

void BackGroundManager::Start() { SetWaveRotations(); }

void BackGroundManager::SetWaveRotations() {
    for (const Ref<Wave>& wave : waves) {
        if (wave) wave->transform().Rotate({0.0f, 0.0f, waveAngle});
    }
}

void BackGroundManager::Update() {
    if (spawnDelay > 0.0f) {
        spawnDelay -= Time::deltaTime();
        return;
    }
    SpawnWave();
    // A new delay is drawn even if nothing was sent, so a busy wave is tried again after another
    // pause and not on the next frame.
    spawnDelay = Random::Range(minSpawnDelay, maxSpawnDelay);
}

void BackGroundManager::SpawnWave() {
    if (waves.empty()) return;
    // The pool is a public list that may have shrunk since the last spawn, so the index is checked
    // before use.
    if (currInd >= static_cast<int>(waves.size())) currInd = 0;
    Wave* wave = waves[static_cast<std::size_t>(currInd)].get();
    if (!wave) return;
    if (wave->gameObject().activeSelf()) return;  // still travelling: try it again later
    if (auto* rect = wave->GetComponent<RectTransform>()) {
        // The upper bound is left out: 200 and 400 give widths from 200 to 399.
        rect->sizeDelta.x = static_cast<float>(Random::Range(minWaveWidth, maxWaveWidth));
        wave->StartWave();
        if (waveStart) {
            if (const auto* start = waveStart->gameObject().GetComponent<RectTransform>()) {
                rect->SetScreenPosition(start->screenPosition());
            }
        }
    } else {
        wave->StartWave();
        if (waveStart) wave->transform().SetPosition(waveStart->position());
    }
    currInd = (currInd + 1) % static_cast<int>(waves.size());
}

}  // namespace MenuAesthetics
