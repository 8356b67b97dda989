#pragma once

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <functional>

namespace MenuAesthetics {

// One wave of a menu background: while shown it rolls towards destinationPos
// at a fixed pace per frame, shifting between its two colours, and hides
// itself on arrival, which frees it for the BackGroundManager to send again.
class Wave : public Component {
public:
    float speed = 4.0f;  // interface units per frame (not per second)
    Ref<Transform> destinationPos;
    Color Color1 = Color::white();
    Color Color2 = Color::white();
    // Blend from Color2 (0) to Color1 (1) by seconds since the game started;
    // clamped to 0..1. Empty: Color2 throughout.
    std::function<float(float)> colorCurve;
    Ref<Image> image;

    void Start() override;
    void Update() override;
    void StartWave();
};

}  // namespace MenuAesthetics
