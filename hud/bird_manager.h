#pragma once

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/ref.h"

#include <vector>

// Sends flocks of gulls across the sky at intervals, with a gull call. The
// flight region is the trigger sphere on the manager's own object. A flight
// starts `startDelay` seconds after the last one ended: the lead bird flies
// from one point of the sphere towards another, the others parallel to it,
// scattered the more the higher their index.
//
// A flight ends when the lead bird's collider leaves the sphere, or once the
// lead has flown the sphere's diameter (it is then past the far point) or
// `maxFlightSeconds`: a lead that starts above the sphere never leaves it.
class BirdManager : public Component {
public:
    Ref<GameObject> BirdTemplate;  // a template carrying a Bird
    int minBirds = 3;              // flock size: from minBirds up to but excluding maxBirds
    int maxBirds = 6;              // also the number of birds made; at least 1
    float minDistance = 2.0f;      // metres between neighbours of the flock
    float maxDistance = 3.0f;
    int minHieght = 12;  // metres above the sea: the flight height is drawn from these
    int maxHeight = 20;
    float startDelay = 20.0f;  // seconds from the end of a flight to the next
    int birdLayer = 0;         // physics layer of the lead bird
    ClipHandle seagullSound;
    float spatialBlend = 0.6f;        // 0 flat .. 1 fully placed
    float maxSoundDistance = 150.0f;  // metres
    Ref<SphereCollider> collider;     // the trigger sphere bounding the flights
    float maxFlightSeconds = 40.0f;   // a flight never lasts longer
    std::vector<Ref<GameObject>> birds;
    Ref<AudioSource> asorce;  // on the lead bird
    float delayTimer = 0.0f;  // seconds until the next flight may start

    void Start() override;
    void Update() override;
    void OnTriggerExit(const TriggerContact& contact) override;

    bool flying() const { return flying_; }
    // The region's radius in metres, scale included.
    float SphereRadius() const;

private:
    bool Validate() const;
    void CreateBirds();
    void StartFlight();
    void EndFlight();
    bool LeadFlying() const;

    bool valid_ = false;
    bool flying_ = false;
    float flightSeconds_ = 0.0f;
    Vector3 leadStart_;
    Ref<Collider> leadCollider_;
};
