#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"

#include <string>

// Moves its object (a camera rig) after the ship over the water, easing like a
// critically damped spring so the view never jerks with the hull and never
// overshoots. Only x and z follow: the rig keeps its height and its rotation
// (the game view's fixed north-up yaw; the observer rig turns by itself).
// Until the ship is there, the rig holds where it was authored, and looks for
// it again every frame so a ship placed later is picked up.
class FollowCam : public Component {
public:
    Ref<Transform> target;  // absent: the object tagged `targetTag`
    std::string targetTag = Tags::Player;
    float smoothTime = 0.35f;  // seconds to close most of a gap

    void Start() override;
    void LateUpdate() override;
    // Puts the rig over the target at once, at rest.
    void SnapToTarget();

private:
    bool FindTarget();

    float velocityX_ = 0.0f;  // metres per second, the spring's state
    float velocityZ_ = 0.0f;
};
