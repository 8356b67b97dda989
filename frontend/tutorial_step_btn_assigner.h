#pragma once

#include "platform/component.h"
#include "platform/ref.h"

class Transform;
class TutorialStep;

// Points its step at a button built at run time (such as an action button of a
// region panel): every frame, while the step has no button, it takes the button
// on the child at `index` of BtnParent once that child exists and carries one.
// The tutorial hooks it in the frame after the button appears.
class TutorialStepBtnAssigner : public Component {
public:
    // Child position under BtnParent of the button to press.
    int index = 0;
    Ref<Transform> BtnParent;

    void Update() override;

private:
    Ref<TutorialStep> step_;  // the step on this object, found on first use
};
