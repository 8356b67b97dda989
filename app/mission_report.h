#pragma once

#include <cstdint>
#include <string>

// What a headless mission run prints: the decision with the rule that made
// it and the mission's seconds, the camera and the player's ship (if
// there is one), every vessel (an object with Health) with its state and
// health, and a hash of the mission state.
std::string MissionReportJson(long long framesRun);

// FNV-1a over every active object of the running scene, in scene order: its
// name, its world pose (to a millimetre and a ten-thousandth of a quaternion,
// so the last bits of a float never decide it), its Health, and the sea point
// under the pointer. The same seed and script give the same hash.
std::uint64_t MissionStateHash();
