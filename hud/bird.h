#pragma once

#include "platform/component.h"

// One gull of a flock: while active it flies straight ahead along its own facing.
class Bird : public Component {
public:
    float speed = 8.0f;  // metres per second

    void Update() override;
};
