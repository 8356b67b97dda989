#pragma once

#include "mission/attack_vehicle_ai.h"
#include "mission/harpoon_launcher.h"
#include "platform/registered.h"

#include <vector>

class GameObject;
class Health;

namespace Brinora {
class NavMeshVehicle;
}

namespace Brinora {

class WhaleBehaviour;

// A whaling ship's hunt and escape. It chases one whale from the register
// every frame (patrol and attack are not run) and leaves the aiming to its
// harpoon gun. Once the gun has tied a whale it runs for open water; far
// enough from where it began to run and from the player's ship, or at the
// sea's edge, it leaves the scene with whatever still hangs from its hull,
// and those whales count as taken away. Destroyed, it lets its whales go.
//
// A dead whaler does nothing more: it is gone at the end of the frame, and
// a whaler counted as destroyed must not also be counted as escaped.
//
// Two mends keep every hunt going somewhere. A whaler that finds no free
// whale when it starts (each one left already hangs from another whaler's
// rope) leaves as one that escaped with nothing on board: the mission stops
// counting it and the spawner brings another in later, instead of a ship
// that is gone but still counted present, which no player can sink. And a
// whale the rules leave it unable to strike (its gun's sight dropped that
// whale once and, with the whale never leaving the sight again, will not
// take it back) is given up after `noShotLimit` seconds in which it
// breathed within `strikeReach` unharpooned: the whaler takes the next
// living whale, as it does when its whale dies.
class WhalerAI : public AttackVehicleAI, public Registered<WhalerAI> {
public:
    float whaleTakeDistance = 150.0f;  // metres run from `startingPos` before it may leave
    float whaleTakePlyrDstnc = 60.0f;  // metres from the player's ship it must be to leave
    // Where to run to; the point of the sea nearest to it is taken. Absent:
    // towards the world's far corner.
    Ref<Transform> escapePoint;
    Ref<HarpoonLauncher> harpoon;  // the gun on this object, bound at Start
    Ref<WhaleBehaviour> Trgtwhale;
    Vector3 startingPos;  // where the escape began
    bool returnToBase = false;
    // Seconds a surfaced, free whale within `strikeReach` metres may go
    // unheld by the gun's sight before the whaler turns to the next one:
    // twice a whole breath at the surface, so a sight still settling, or a
    // rope just cut, keeps its whale.
    float noShotLimit = 20.0f;
    float strikeReach = 40.0f;   // metres: the gun's sight
    float noShotSeconds = 0.0f;  // counted toward noShotLimit; 0 while the sight holds it

    void Start() override;
    void Update() override;

    // Listener of the gun's GotEnoughFishes.
    void EnoughFish();
    // Listener of this ship's Health.onDie, after the mission has counted it.
    void ReleaseFish();

private:
    void TakeNextWhale();
    // Counts the seconds its whale could have been struck but was not held.
    void WatchForAShot();
    void EscapeCheck();
    void LeaveWithCatch();
    // The player's ship, or nullptr when it or the mission's manager is gone.
    GameObject* PlayerShip();
    // Whales hanging from this ship (filled into `tied_`).
    std::vector<WhaleBehaviour*>& TiedWhales();

    Ref<Health> health;
    Ref<NavMeshVehicle> steering_;       // the steering that runs the escape
    Vector3 escapeTarget_;               // the sea's point the escape heads for
    bool left_ = false;                  // has left the scene with its catch
    std::vector<WhaleBehaviour*> tied_;  // scratch, kept to spare the frame loop allocations
};

}  // namespace Brinora
