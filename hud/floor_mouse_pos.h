#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

#include <cstdint>

// Keeps the point of the sea under the pointer, for aiming with the mouse: a
// ray from the main camera through the pointer, against the sea's flat
// collider on the "Water" layer. Over the sky (no hit) the last point stays.
// One per scene: a second one removes its own object.
class FloorMousePos : public Component {
public:
    float camRayLength = 500.0f;  // metres
    std::uint32_t floorMask = 0;  // layer mask of "Water", set before the first frame
    static inline Ref<FloorMousePos> instance;
    // The last sea point under the pointer; zero until the first hit of a mission.
    static inline Vector3 mousePosOnFloor;

    static Vector3 MousePosition() { return mousePosOnFloor; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool cameraMissingLogged_ = false;
};
