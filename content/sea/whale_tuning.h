#pragma once

#include <string>
#include <vector>

// The whales and the healing zones as a designer tunes them, in the content
// folder's data/whales.json and data/healers.json (its README gives units and
// ranges). Where the pods swim and the zones lie is each ocean's own.

struct WhaleTuning {
    int health = 30;
    float bleedPerSecond = 0.5f;  // hit points lost a second while hurt
    float swimSpeed = 3.0f;       // m/s
    float turnPerStep = 0.8f;
    float turnDampTime = 0.4f;    // seconds
    float depthEasing = 0.6f;     // share of the way to its depth a second
    float swimmingDepth = -3.5f;  // metres, below the surface
    float breathingDepth = 0.0f;
    float breathSeconds = 18.0f;    // under water between breaths
    float breathingSeconds = 9.0f;  // at the surface
    float arrivalDistance = 6.0f;   // |dx| + |dz| that counts as at a waypoint
    float obstacleProbe = 14.0f;    // metres ahead
    float obstacleInterval = 0.5f;  // seconds between looks ahead
    // A whale let off a rope, adrift under physics.
    float adriftMass = 800.0f;
    float adriftDrag = 2.0f;
    float adriftAngularDrag = 2.0f;
    // A pod's followers keep station this far beside and behind the leader, in ranks.
    float stationSide = 9.0f;
    float stationBehind = 8.0f;
};

struct HealerTuning {
    float secondsPerPoint = 0.8f;  // seconds to heal one hit point
};

// Read data/whales.json and data/healers.json; every problem is added to `problems`.
WhaleTuning ReadWhaleTuning(std::vector<std::string>& problems);
HealerTuning ReadHealerTuning(std::vector<std::string>& problems);
