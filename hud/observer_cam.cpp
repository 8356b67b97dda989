/*
 * Start registers the rig with CamViews, then Update turns it by the axis reading.
 */
#include "hud/observer_cam.h"

#include "hud/cam_activators.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/time.h"
#include "platform/transform.h"

void ObserverCam::Start() { CamViews::Register(*this, false); }

void ObserverCam::Update() { Rotate(Input::GetAxis(InputNames::CamH)); }

void ObserverCam::Rotate(float dir) {
    turnVector = transform().eulerAngles();
    // Scaled by frame time: 0.1 s at full deflection and the default speed turns 3 degrees.
    turnVector.y += rotationSpeed * dir * Time::deltaTime();
    transform().SetEulerAngles(turnVector);
}
