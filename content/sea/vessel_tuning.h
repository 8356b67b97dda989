#pragma once

#include "platform/curve.h"

#include <string>
#include <vector>

// The sea's vessels as a designer tunes them, one file per kind in the
// content folder's data/vessels/ (its README gives units and ranges). The
// hulls' shapes and the guns' mounts stay with their templates, and so do
// the player's upgrade rules, which set the ship's thrust, turning and health.

// Throttle from 0 to 1 by metres to the destination: `near` at it, rising
// in a straight line to `far` at `farFrom` metres and beyond.
struct Throttle {
    float near = 0.0f;
    float far = 1.0f;
    float farFrom = 30.0f;
    Curve AsCurve() const { return Curve::Linear(0.0f, near, farFrom, far); }
};

// A sweeping gun of the company's ships.
struct EnemyGunTuning {
    int damage = 1;             // hit points a round
    float range = 45.0f;        // metres
    float fireRate = 4.0f;      // shots a second
    float sweepDegrees = 8.0f;  // how far the sweep walks the shots
};

struct DestroyerTuning {
    float lockSeconds = 1.0f;
    int health = 300;
    float thrust = 5.0f;  // m/s²; top speed is thrust ÷ drag
    float turning = 0.5f;
    float minDrag = 1.0f;
    float maxDrag = 4.0f;
    float sight = 60.0f;  // metres
    float abeam = 22.0f;  // metres off the player's side
    float waypointReach = 8.0f;
    Throttle patrolThrottle;
    Throttle attackThrottle;
    EnemyGunTuning guns;
};

struct EscortTuning {
    float lockSeconds = 1.0f;
    int health = 120;
    float thrust = 8.0f;
    float turning = 1.0f;
    float minDrag = 1.0f;
    float maxDrag = 4.0f;
    float standOff = 25.0f;  // metres
    float chaseSeconds = 45.0f;
    float pushPerMetre = 0.04f;  // throttle a metre beyond the stand-off
    EnemyGunTuning guns;
};

struct HelicopterTuning {
    float lockSeconds = 1.0f;
    int health = 80;
    float height = 8.0f;  // metres over the sea
    float thrust = 9.0f;
    float turning = 0.8f;
    float waypointReach = 8.0f;
    Throttle patrolThrottle;
    Throttle attackThrottle;
    int rocketDamage = 8;
    float salvoRate = 0.25f;  // salvos a second
    float rocketSight = 50.0f;
};

// The player's ship: its hull's drag and the guns' and the missile's figures.
struct PlayerShipTuning {
    float minDrag = 3.0f;  // per second
    float maxDrag = 6.0f;
    int gunDamage = 2;  // hit points a round
    float gunRange = 50.0f;
    int missileDamage = 60;
    float missileTurning = 40.0f;  // torque a unit of heading error
    float missileDrag = 2.0f;      // per second, across the missile
    float missileRange = 45.0f;    // the lock circle's radius, metres
    float missileLockSeconds = 1.0f;
};

// A whaler: its hull, its sight for whales, its harpoon gun and its escape.
struct WhalerTuning {
    int health = 100;
    int score = 40;          // the whaling company's loss when one is sunk
    float speed = 7.0f;      // m/s
    float standOff = 10.0f;  // metres off the whale it hunts
    float sight = 40.0f;
    float lockSeconds = 1.5f;
    float harpoonRate = 0.5f;  // harpoons a second
    int harpoonDamage = 10;
    float reelSpeed = 3.0f;  // m/s
    float pauseBeforeReel = 2.0f;
    float retargetSeconds = 4.0f;
    float runDistance = 120.0f;     // metres run with the catch before it may leave
    float playerClearance = 60.0f;  // metres from the player's ship it must be to leave
};

struct VesselTuning {
    PlayerShipTuning playerShip;
    WhalerTuning whaler;
    DestroyerTuning destroyer;
    EscortTuning escort;
    HelicopterTuning helicopter;
};

// Reads data/vessels/; every problem is added to `problems`.
VesselTuning ReadVesselTuning(std::vector<std::string>& problems);
