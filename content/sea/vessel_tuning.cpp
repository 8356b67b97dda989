/*
 * Reads one data file per kind of vessel and returns the figures as a single VesselTuning. Each
 * reader pulls named fields from its file's top field and passes the lowest and highest value it
 * accepts for each. Smaller readers for throttles, guns, thrust and drag are shared, so those
 * figures keep the same limits on the vessels that use them. ReadKind opens the file, runs the
 * reader and then adds the file's problems to the caller's list.
 */
#include "content/sea/vessel_tuning.h"

#include "platform/data_file.h"

#include <memory>

namespace {

// Past these a vessel stops being a fair fight: a hull no gun can sink in a
// mission, a ship faster than the camera follows, a gun that fires every frame.
constexpr int kMostHealth = 10000;
constexpr float kMostThrust = 100.0f;  // m/s²
constexpr float kMostTurning = 10.0f;
constexpr float kMostDrag = 20.0f;       // per second
constexpr float kMostDistance = 500.0f;  // metres
constexpr float kMostSeconds = 600.0f;
// At this ceiling shots come 0.05 seconds apart; the readers' floor of 0.01 gives one in 100
// seconds.
constexpr float kMostRate = 20.0f;  // a second
constexpr int kMostDamage = 1000;
constexpr float kMostSpeed = 100.0f;  // m/s
constexpr int kMostScore = 10000;
// A missile turning harder than this circles its launcher instead of leaving it.
constexpr float kMostMissileTurning = 200.0f;

// The values fill Throttle in its declared order, so the two must change together. `farFrom`
// starts at 1 because AsCurve runs its line from 0 to `farFrom`, which must not be the same
// distance. With near 0.2, far 1 and farFrom 30, the throttle at 15 metres is 0.6.
Throttle ReadThrottle(const DataField& field) {
    return {field["near"].Number(0.0f, 1.0f), field["far"].Number(0.0f, 1.0f),
            field["farFrom"].Number(1.0f, kMostDistance)};
}

EnemyGunTuning ReadGuns(const DataField& field) {
    return {field["damage"].Integer(0, kMostDamage), field["range"].Number(1.0f, kMostDistance),
            field["fireRate"].Number(0.01f, kMostRate), field["sweepDegrees"].Number(0.0f, 90.0f)};
}

void ReadDrive(const DataField& top, float& thrust, float& turning) {
    thrust = top["thrust"].Number(0.0f, kMostThrust);
    turning = top["turning"].Number(0.0f, kMostTurning);
}

// The lower drag is read first because it is the floor for the upper one: a minDrag of 3 leaves 3
// to 20 for maxDrag, so the pair cannot be accepted in reverse.
void ReadDrag(const DataField& top, float& minDrag, float& maxDrag) {
    minDrag = top["minDrag"].Number(0.0f, kMostDrag);
    maxDrag = top["maxDrag"].Number(minDrag, kMostDrag);
}

// Thrust, turning and health are not read here, since the upgrade rules set them.
PlayerShipTuning ReadPlayerShip(const DataField& top) {
    PlayerShipTuning p;
    ReadDrag(top, p.minDrag, p.maxDrag);
    const DataField guns = top["guns"];
    p.gunDamage = guns["damage"].Integer(0, kMostDamage);
    p.gunRange = guns["range"].Number(1.0f, kMostDistance);
    const DataField missile = top["missile"];
    p.missileDamage = missile["damage"].Integer(0, kMostDamage);
    // This is a torque, not a vessel's turning figure, so it has a ceiling of its own: the default
    // of 40 would already be past kMostTurning.
    p.missileTurning = missile["turning"].Number(0.0f, kMostMissileTurning);
    p.missileDrag = missile["drag"].Number(0.0f, kMostDrag);
    p.missileRange = missile["range"].Number(1.0f, kMostDistance);
    p.missileLockSeconds = missile["lockSeconds"].Number(0.0f, kMostSeconds);
    return p;
}

WhalerTuning ReadWhaler(const DataField& top) {
    WhalerTuning w;
    // Health starts at 1 for the vessels read here, so none begins with an empty hull, while
    // damage and score may be 0.
    w.health = top["health"].Integer(1, kMostHealth);
    w.score = top["score"].Integer(0, kMostScore);
    // A whaler is given its speed directly, where the destroyer and escort get theirs from thrust
    // and drag.
    w.speed = top["speed"].Number(0.1f, kMostSpeed);
    w.standOff = top["standOff"].Number(0.0f, kMostDistance);
    w.sight = top["sight"].Number(1.0f, kMostDistance);
    w.lockSeconds = top["lockSeconds"].Number(0.0f, kMostSeconds);
    const DataField harpoon = top["harpoon"];
    w.harpoonRate = harpoon["fireRate"].Number(0.01f, kMostRate);
    w.harpoonDamage = harpoon["damage"].Integer(0, kMostDamage);
    w.reelSpeed = harpoon["reelSpeed"].Number(0.1f, kMostSpeed);
    w.pauseBeforeReel = harpoon["pauseBeforeReel"].Number(0.0f, kMostSeconds);
    w.retargetSeconds = harpoon["retargetSeconds"].Number(0.0f, kMostSeconds);
    const DataField escape = top["escape"];
    w.runDistance = escape["runDistance"].Number(0.0f, kMostDistance);
    w.playerClearance = escape["playerClearance"].Number(0.0f, kMostDistance);
    return w;
}

DestroyerTuning ReadDestroyer(const DataField& top) {
    DestroyerTuning d;
    d.lockSeconds = top["lockSeconds"].Number(0.0f, kMostSeconds);
    d.health = top["health"].Integer(1, kMostHealth);
    ReadDrive(top, d.thrust, d.turning);
    ReadDrag(top, d.minDrag, d.maxDrag);
    d.sight = top["sight"].Number(1.0f, kMostDistance);
    d.abeam = top["abeam"].Number(0.0f, kMostDistance);
    d.waypointReach = top["waypointReach"].Number(0.1f, kMostDistance);
    // Both throttles share one shape, so patrol and attack can differ in every figure but not in
    // the kind of curve.
    d.patrolThrottle = ReadThrottle(top["patrolThrottle"]);
    d.attackThrottle = ReadThrottle(top["attackThrottle"]);
    d.guns = ReadGuns(top["guns"]);
    return d;
}

EscortTuning ReadEscort(const DataField& top) {
    EscortTuning e;
    e.lockSeconds = top["lockSeconds"].Number(0.0f, kMostSeconds);
    e.health = top["health"].Integer(1, kMostHealth);
    ReadDrive(top, e.thrust, e.turning);
    ReadDrag(top, e.minDrag, e.maxDrag);
    e.standOff = top["standOff"].Number(0.0f, kMostDistance);
    e.chaseSeconds = top["chaseSeconds"].Number(0.0f, kMostSeconds);
    // Throttle gained for each metre past standOff: at 0.04 it amounts to a full 1 at 25 metres
    // beyond, and at the limit of 1 after a single metre.
    e.pushPerMetre = top["pushPerMetre"].Number(0.0f, 1.0f);
    e.guns = ReadGuns(top["guns"]);
    return e;
}

HelicopterTuning ReadHelicopter(const DataField& top) {
    HelicopterTuning h;
    h.lockSeconds = top["lockSeconds"].Number(0.0f, kMostSeconds);
    h.health = top["health"].Integer(1, kMostHealth);
    // The helicopter has a height but no drag fields, so ReadDrag is not called for it.
    h.height = top["height"].Number(1.0f, 100.0f);
    ReadDrive(top, h.thrust, h.turning);
    h.waypointReach = top["waypointReach"].Number(0.1f, kMostDistance);
    h.patrolThrottle = ReadThrottle(top["patrolThrottle"]);
    h.attackThrottle = ReadThrottle(top["attackThrottle"]);
    const DataField rockets = top["rockets"];
    h.rocketDamage = rockets["damage"].Integer(0, kMostDamage);
    // Counted in salvos, not rockets: 0.25 is one salvo every 4 seconds.
    h.salvoRate = rockets["salvoRate"].Number(0.01f, kMostRate);
    h.rocketSight = rockets["sight"].Number(1.0f, kMostDistance);
    return h;
}

// `Tuning` is deduced from the reader's return type, so a new kind needs only its struct and a
// reader.
template <class Tuning>
Tuning ReadKind(const char* name, Tuning (*read)(const DataField&),
                std::vector<std::string>& problems) {
    const std::unique_ptr<DataFile> file = DataFile::Read(name);
    Tuning tuning = read(file->top());
    // Copied after `read` has run, so that problems noted while fields are read are included, and
    // before `file` is destroyed on return.
    problems.insert(problems.end(), file->problems().begin(), file->problems().end());
    return tuning;
}

}  // namespace

// Problems are appended kind by kind in the order below, after whatever the list already holds. A
// problem in one file does not keep the next from being read.
VesselTuning ReadVesselTuning(std::vector<std::string>& problems) {
    VesselTuning tuning;
    tuning.playerShip = ReadKind("vessels/player_ship", &ReadPlayerShip, problems);
    tuning.whaler = ReadKind("vessels/whaler", &ReadWhaler, problems);
    tuning.destroyer = ReadKind("vessels/destroyer", &ReadDestroyer, problems);
    tuning.escort = ReadKind("vessels/escort", &ReadEscort, problems);
    tuning.helicopter = ReadKind("vessels/helicopter", &ReadHelicopter, problems);
    return tuning;
}
