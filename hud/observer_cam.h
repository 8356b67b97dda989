#pragma once

#include "platform/component.h"
#include "platform/math.h"

// The observer view's rig: it turns about the vertical axis by the "CamH"
// axis every frame while the game goes on. It belongs to the observer view's
// set of the CameraToggle, so it shows only in that view.
class ObserverCam : public Component {
public:
    float rotationSpeed = 30.0f;  // degrees per second at full deflection
    Vector3 turnVector;           // working value: the rig's Euler angles, degrees

    void Start() override;
    void Update() override;
    // Spins the rig by `dir` (-1..1) of its full speed for this frame.
    void Rotate(float dir);
};
