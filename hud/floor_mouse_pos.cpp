/*
 * Casts a ray through the pointer each frame and publishes the hit in a static that other code
 * reads. The first component to start owns the shared instance.
 */
#include "hud/floor_mouse_pos.h"

#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/ui.h"

void FloorMousePos::Start() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    floorMask = LayerMask::GetMask({Layers::Water});
    instance = this;
    // A point left from an earlier mission would aim at a sea that is gone.
    mousePosOnFloor = Vector3::zero();
}

void FloorMousePos::Update() {
    // A duplicate may still be updated before its destruction takes effect; it must not write the
    // shared point.
    if (instance.get() != this) return;
    const Camera* camera = Camera::main();
    if (!camera) {
        if (!cameraMissingLogged_) {
            Log::Error("FloorMousePos on \"", name(),
                       "\" finds no main camera: the pointer's sea point stays put.");
            cameraMissingLogged_ = true;
        }
        return;
    }
    const Ray ray = camera->ScreenPointToRay(Input::pointerPosition());
    RaycastHit hit;
    if (Physics::Raycast(ray.origin, ray.direction, hit, camRayLength, floorMask)) {
        mousePosOnFloor = hit.point;
    }
}

void FloorMousePos::OnDestroy() {
    // A duplicate being destroyed must leave the owner's registration in place.
    if (instance.get() == this) instance.Reset();
}
