#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

#include <cstdint>
#include <string>
#include <vector>

class Button;
class Routine;
class TutorialStep;

// A fixed sequence of overlay steps, each waiting for the player to press one
// button. Finishing stores 1 under tutorialName, so a tutorial runs by itself
// only once; it can be replayed from the start at any time.
//
// All waiting counts frames, never seconds, so a tutorial runs while the game
// is paused (time scale 0).
class Tutorial : public Component {
public:
    // Index of the step on screen; -1 while idle.
    int currStep = -1;
    // The tutorial's name and the store key of its completion flag.
    std::string tutorialName;
    // In order; each step's object is shown while that step is current.
    std::vector<Ref<TutorialStep>> steps;
    // Raised once the last step has been left.
    Event<> onTutorialEnd;

    // Leaves the current step and shows the next one (the first when idle). The
    // step's button then calls NextStep when clicked; leaving a step unhooks it.
    void NextStep();

private:
    Routine Advance(std::uint64_t call);
    void LeaveCurrentStep();

    // Counts NextStep calls: a routine that sees a later call has been overtaken
    // and ends without touching the tutorial.
    std::uint64_t nextStepCalls_ = 0;
    // The button whose click calls NextStep now; absent while none is hooked.
    Ref<Button> hookedBtn_;
};
