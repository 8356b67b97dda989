/*
 * Reads the whales' and the healing zones' figures from two data files, each value with the range
 * it may take. Both readers work alike: open the file, read the fields, then hand its problems to
 * the caller's list through Take. The whale figures end up in the whale template and in the
 * placing of each pod.
 */
#include "content/sea/whale_tuning.h"

#include "platform/data_file.h"

#include <memory>

namespace {

// Past these the pods stop playing as whales: faster than the ships that
// guard them, deeper than the guns' and the harpoon's reach, or under water
// for a whole mission.
constexpr int kMostHealth = 1000;
constexpr float kMostSpeed = 20.0f;  // m/s
constexpr float kMostTurning = 10.0f;
constexpr float kDeepest = -20.0f;  // metres
constexpr float kMostSeconds = 300.0f;
constexpr float kMostDistance = 100.0f;  // metres
constexpr float kMostMass = 100000.0f;   // kilograms
constexpr float kMostDrag = 20.0f;

// Call it after the last field is read, or problems noted later would be missed. It appends, so
// the list may already hold other files' problems.
void Take(const DataFile& file, std::vector<std::string>& problems) {
    problems.insert(problems.end(), file.problems().begin(), file.problems().end());
}

}  // namespace

WhaleTuning ReadWhaleTuning(std::vector<std::string>& problems) {
    const std::unique_ptr<DataFile> file = DataFile::Read("whales");
    const DataField top = file->top();
    WhaleTuning w;
    w.health = top["health"].Integer(1, kMostHealth);
    w.bleedPerSecond = top["bleedPerSecond"].Number(0.0f, 100.0f);
    w.swimSpeed = top["swimSpeed"].Number(0.1f, kMostSpeed);
    w.turnPerStep = top["turning"].Number(0.01f, kMostTurning);
    w.turnDampTime = top["turnDampSeconds"].Number(0.0f, 10.0f);
    w.depthEasing = top["depthEasing"].Number(0.01f, 10.0f);
    // Depths are negative metres below the surface at 0. This one must be read before
    // breathingDepth, whose floor it is: at -6, a whale may breathe anywhere from -6 to 0.
    w.swimmingDepth = top["swimmingDepth"].Number(kDeepest, 0.0f);
    // The whale rises to breathe: never below the depth it swims at.
    w.breathingDepth = top["breathingDepth"].Number(w.swimmingDepth, 0.0f);
    w.breathSeconds = top["breathSeconds"].Number(0.1f, kMostSeconds);
    w.breathingSeconds = top["breathingSeconds"].Number(0.1f, kMostSeconds);
    w.arrivalDistance = top["arrivalDistance"].Number(0.1f, kMostDistance);
    const DataField obstacles = top["obstacles"];
    w.obstacleProbe = obstacles["probe"].Number(0.0f, kMostDistance);
    w.obstacleInterval = obstacles["seconds"].Number(0.02f, 10.0f);
    const DataField adrift = top["adrift"];
    // BuildWhaleTemplate passes these three to the behaviour for a whale let off a rope. The mass
    // starts at 1, so the body always has some weight.
    w.adriftMass = adrift["mass"].Number(1.0f, kMostMass);
    w.adriftDrag = adrift["drag"].Number(0.0f, kMostDrag);
    w.adriftAngularDrag = adrift["angularDrag"].Number(0.0f, kMostDrag);
    const DataField station = top["podStation"];
    // Spacing for one rank of the pod. With side 6 and behind 8, the first two followers sit 6
    // metres to either side and 8 back, and the third 12 to the side and 16 back.
    w.stationSide = station["side"].Number(0.0f, kMostDistance);
    w.stationBehind = station["behind"].Number(0.0f, kMostDistance);
    Take(*file, problems);
    return w;
}

HealerTuning ReadHealerTuning(std::vector<std::string>& problems) {
    const std::unique_ptr<DataFile> file = DataFile::Read("healers");
    HealerTuning h;
    // Kept above zero; the shortest time, 0.01, heals 100 points a second.
    h.secondsPerPoint = file->top()["secondsPerPoint"].Number(0.01f, 60.0f);
    Take(*file, problems);
    return h;
}
