#pragma once

#include "platform/event.h"
#include "platform/missing_wiring.h"
#include "platform/ref.h"
#include "platform/scene_instance.h"

class Collider;
struct Vector3;

// The playing area: a trigger volume round the ocean. The player's ship may
// leave it for `timeAllowedOutSide` seconds; past that the mission fails. The
// out-of-area warning listens to the two events and reads `timeCntr`.
//
// The ship is inside while any collider of its own object (not of a child)
// overlaps the volume, so a hull of two colliders crossing the edge leaves
// once, when the second one is out, and returns once, with the first one in.
// A ship that starts outside the volume gets no contact at all, so the area
// looks at where it is when the mission starts.
class MissionArea : public SceneInstance<MissionArea> {
public:
    Ref<Collider> coll;             // the area's own trigger, found on waking
    float timeAllowedOutSide = 10;  // seconds of grace outside
    Event<> playerLeftArea;
    Event<> playerEnteredArea;
    // Grace left, in seconds; back to timeAllowedOutSide on every return. It
    // keeps falling below 0 while the ship stays out.
    float timeCntr = 0;
    bool playerOutside = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(const TriggerContact& contact) override;
    void OnTriggerExit(const TriggerContact& contact) override;

    // Colliders of the player's ship inside the volume now.
    int playerCollidersInside() const { return collidersInside_; }
    // Whether `point` (world space) lies within the area's box or sphere; true
    // without a volume to measure against, so a missing one never warns.
    bool Holds(Vector3 point) const;

private:
    bool IsPlayersOwn(const Collider& collider);
    void Left();

    int collidersInside_ = 0;
    MissingWiring missing_;
};
