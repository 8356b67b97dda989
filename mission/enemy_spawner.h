#pragma once

#include "platform/component.h"
#include "platform/missing_wiring.h"
#include "platform/ref.h"

#include <vector>

// Brings copies of a vessel template into the mission over time, at most
// `maxEnemies` of them at once and `totalEnemiesToSpawn` in all: one every
// `spawnTime` seconds, at the spawn points in turn, each on the next patrol
// route. A spawn point within `SpawnDistWithPlayer` of the player's ship is
// passed over for the next one on the next frame, so no vessel appears on top
// of the player. The mission manager stops it when the mission is lost and
// asks for a replacement when a whaler escapes.
class EnemySpawner : public Component {
public:
    std::vector<Ref<Transform>> SpawnPoints;  // where vessels appear, in turn
    // The vessel to copy: a Health and an AttackVehicleAI (or a kind of it).
    Ref<GameObject> EnemyObj;
    float spawnTime = 10.0f;            // seconds between spawns
    std::vector<Ref<Transform>> WPSet;  // roots of patrol routes, in turn
    // Where a whaler runs to leave the sea, handed to each whaler in turn;
    // empty, a whaler picks its own way out.
    std::vector<Ref<Transform>> EscapePoints;
    int currEscapeInd = -1;             // escape point handed out last
    int currWPInd = -1;                 // route handed out last
    float SpawnDistWithPlayer = 60.0f;  // metres, straight line
    int maxEnemies = 2;                 // alive at once
    int totalEnemiesToSpawn = 0;        // still to bring in
    float SpawnTimeLeft = 0.0f;         // seconds; 0 spawns on the first frame that may
    int currSPInd = 0;                  // spawn point to try next
    int enemiesActive = 0;              // of this spawner, alive now
    bool StopSpawning = false;          // set when the mission is lost

    void Start() override;
    void Update() override;

    // Listener of every spawned vessel's death.
    void EnemyDestroyed();
    // A vessel left without dying: one more to bring in, one fewer alive.
    void NeedToSpwnAnthrOne();
    void StopSpawningEnemies();

private:
    // Tries the current spawn point; true when a vessel was brought in.
    bool TrySpawnAt(const Transform& point);
    // The route after the last one handed out, or none when there are none.
    Ref<Transform> NextRoute();

    Ref<GameObject> player_;  // the player's ship, found at Start
    MissingWiring missing_;
};
