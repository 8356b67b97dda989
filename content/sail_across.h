#pragma once

#include "platform/component.h"
#include "platform/scene.h"

// Sails its object along +x at `speed` metres a second and brings it back to
// `fromX` past `toX`, disabling and re-enabling it on the way so its trail
// starts afresh (the opening's ships behind the statements).
class SailAcross : public Component {
public:
    float speed = 4.0f;
    float fromX = -30.0f;
    float toX = 30.0f;

    void Update() override;
};
