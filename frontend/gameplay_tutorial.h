#pragma once

#include "platform/component.h"
#include "platform/ref.h"

class Tutorial;

// Starts the mission's controls tutorial on a player's first mission and holds
// the mission still (a hold on the game's pause) from its first frame until
// the tutorial's last step is left. With the tutorial's completion flag stored it does nothing.
class GameplayTutorial : public Component {
public:
    Ref<Tutorial> tutorial;

    // Pauses as the scene wakes, so not even the first frame moves the mission.
    void Awake() override;
    // Shows the first step once every object of the scene is awake.
    void Start() override;
    // Lets the mission run again.
    void TutorialEnded();
    void OnDestroy() override;

private:
    // This component stopped the game and has not let it run again yet.
    bool paused_ = false;
};
