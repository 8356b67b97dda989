#pragma once

#include "platform/event.h"
#include "platform/scene_instance.h"

// The playing area: a trigger volume round the ocean. The player's ship may
// leave it for `timeAllowedOutSide` seconds; past that the mission fails. The
// out-of-area warning listens to the two events and reads `timeCntr`.
class MissionArea : public SceneInstance<MissionArea> {
public:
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
};
