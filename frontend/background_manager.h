#pragma once

#include "frontend/wave.h"
#include "platform/math.h"
#include "platform/scene.h"

#include <vector>

namespace MenuAesthetics {

// Rolls stylised waves across a menu's background: after a random pause it
// sends the next wave of its pool from waveStart, each with a random width,
// all tilted by waveAngle. A wave still travelling is not restarted: the
// sequence waits for it, in order.
class BackGroundManager : public Component {
public:
    std::vector<Color> waterColorShades;
    std::vector<Ref<Wave>> waves;
    Ref<Transform> waveStart;
    Ref<Transform> waveEnd;
    float waveAngle = 0.0f;  // degrees about the screen's depth axis
    float minSpawnDelay = 1.0f;
    float maxSpawnDelay = 3.0f;
    int minWaveWidth = 200;
    int maxWaveWidth = 400;  // exclusive
    float spawnDelay = 0.0f;
    int currInd = 0;

    void Start() override;
    void Update() override;
    void SetWaveRotations();
    void SpawnWave();
};

}  // namespace MenuAesthetics
