#pragma once

#include "platform/curve.h"

#include <string>
#include <vector>

// The whaling company's vessels as a designer tunes them, one file per kind
// in the content folder's data/vessels/ (its README gives units and ranges).
// The hulls' shapes and the guns' mounts stay with their templates.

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

struct VesselTuning {
    DestroyerTuning destroyer;
    EscortTuning escort;
    HelicopterTuning helicopter;
};

// Reads data/vessels/; every problem is added to `problems`.
VesselTuning ReadVesselTuning(std::vector<std::string>& problems);
