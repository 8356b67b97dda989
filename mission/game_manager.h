#pragma once

#include "platform/ref.h"
#include "platform/scene_instance.h"

class AudioSource;
class EnemySpawner;
class GameObject;
class Health;

// Decides the mission: it counts the whales still in play and the whaling
// ships present, and wins or loses the mission exactly once. Whales and
// whalers register themselves with the scene's `instance`.
class GameManager : public SceneInstance<GameManager> {
public:
    Ref<GameObject> playerObject;  // the object tagged "Player", found on waking
    Ref<EnemySpawner> whalerSpawner;
    Ref<AudioSource> ASWhalerKilled;
    Ref<AudioSource> ASWhaleDead;
    Ref<AudioSource> ASWhaleTaken;
    int remainingFishes = 0;   // whales still in play
    int remainingWhalers = 0;  // whaling ships present

    void Awake() override;

    // A whale counts from its start until it dies; only its Health is needed.
    void RegisterFish(Health& whaleHealth);
    void RegisterWhaler();
    void WhalerDestroyed();
    // A whale died.
    void FishTakenAway();
    // A whaler left the scene with `number` living whales (0 is allowed).
    void FishTakenAway(int number);
    void SucceedMission();
    void FailMission();
    bool decided() const { return decided_; }

private:
    bool decided_ = false;
};
