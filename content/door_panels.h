#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <string>

class Animator;
class RectTransform;

// Slides the two door panels by the doors animator's state: apart in
// "OpenFull", parted around a message in "Open", meeting in "Closed", and
// moving between those over the moving states' durations. The doors are
// authored shut, each half of the screen; this only offsets them sideways.
class DoorPanels : public Component {
public:
    Ref<Animator> doors;
    Ref<RectTransform> left;
    Ref<RectTransform> right;
    // Layout pixels the parted doors leave between them: the widest message
    // and a margin, so a message is never cut by the doors whatever the
    // screen's shape. On a screen narrower than that they open all the way.
    float partedGap = 0.0f;

    void LateUpdate() override;
    // How far open the doors stand now, 0 shut to 1 fully open.
    float openness() const { return openness_; }

private:
    float openness_ = 1.0f;
    float movingFrom_ = 1.0f;  // openness when the current moving state began
    std::string lastState_;
};
