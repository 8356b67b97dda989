#pragma once

#include "platform/component.h"
#include "platform/ref.h"

class Button;

// One overlay of a tutorial, shown while it is the current step. The step ends
// when okBtn is clicked: its own OK button, or a real button of the interface
// that it points at (filled in at run time by a TutorialStepBtnAssigner).
class TutorialStep : public Component {
public:
    // May be absent: the tutorial then waits, frame by frame, until it is set.
    Ref<Button> okBtn;
};
