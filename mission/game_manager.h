#pragma once

#include "platform/missing_wiring.h"
#include "platform/ref.h"
#include "platform/scene_instance.h"

#include <string_view>

class AudioSource;
class EnemySpawner;
class GameObject;
class Health;
class ResultScreen;

// The rule that decided a mission.
enum class MissionRule { Undecided, Won, WhalesLost, ShipSunk, OutOfArea };
// "won", "whales lost", "ship sunk", "out of the area" or "undecided".
std::string_view MissionRuleName(MissionRule rule);

// Decides the mission: it counts the whales still in play and the whaling
// ships present, and wins or loses the mission exactly once. Whales and
// whalers register themselves with the scene's `instance`, which is published
// and wired as the scene wakes, before any object starts.
//
// Once decided, the counters and the sounds go on, but nothing more is shown
// or booked: a whaler destroyed after the win, or the area's countdown running
// out after the last whale died, change nothing the player has been told.
class GameManager : public SceneInstance<GameManager> {
public:
    Ref<GameObject> playerObject;  // the object tagged "Player", found on waking
    Ref<EnemySpawner> whalerSpawner;
    Ref<AudioSource> ASWhalerKilled;
    Ref<AudioSource> ASWhaleDead;
    Ref<AudioSource> ASWhaleTaken;
    // Optional: with the result panel of a win, and of a loss.
    Ref<AudioSource> ASMissionWon;
    Ref<AudioSource> ASMissionLost;
    int remainingFishes = 0;   // whales still in play
    int remainingWhalers = 0;  // whaling ships present

    // Finds the player's ship and fails the mission when it dies; the
    // mission's seconds count from here.
    void Awake() override;

    // A whale counts from its start until it dies; only its Health is needed.
    void RegisterFish(Health& whaleHealth);
    void RegisterWhaler();
    // The last whaler present destroyed wins, even with more still to come.
    void WhalerDestroyed();
    // A whale died.
    void FishTakenAway();
    // A whaler left the scene with `number` living whales (0 is allowed). The
    // whaler is gone without a death, so the spawner is told to replace it.
    void FishTakenAway(int number);
    void SucceedMission();
    // `rule` is what lost it: the whales, the ship or the area.
    void FailMission(MissionRule rule);
    // Listener of the player ship's death.
    void ShipSunk() { FailMission(MissionRule::ShipSunk); }
    bool decided() const { return decided_; }
    MissionRule decidedBy() const { return decidedBy_; }
    // Game seconds from the mission's start to its decision, or to now while undecided.
    double missionSeconds() const;

private:
    // Marks the mission decided by `rule`; false when it already was.
    bool Decide(MissionRule rule);
    // Books the decided mission (a win's progress and ban, then what the
    // results book) in one store transaction, so a game killed at any moment
    // finds the result booked whole or not at all; the boards then report
    // the totals as stored, so a report made again reports the same.
    void BookResult(ResultScreen* results, bool won);
    void Play(const Ref<AudioSource>& sound, const char* field);

    bool decided_ = false;
    MissionRule decidedBy_ = MissionRule::Undecided;
    double startedAt_ = 0.0;
    double decidedAt_ = 0.0;
    MissingWiring missing_;
};
