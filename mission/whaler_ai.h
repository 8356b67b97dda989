#pragma once

#include "mission/attack_vehicle_ai.h"
#include "mission/harpoon_launcher.h"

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
class WhalerAI : public AttackVehicleAI {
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

    void Start() override;
    void Update() override;

    // Listener of the gun's GotEnoughFishes.
    void EnoughFish();
    // Listener of this ship's Health.onDie, after the mission has counted it.
    void ReleaseFish();

private:
    void TakeNextWhale();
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
