#pragma once

#include "ship/life_span_object.h"

namespace Brinora {

// A tracer that flies straight along its forward axis for a given distance
// and leaves a hit effect where its flight ends, whether it struck something
// or reached the weapon's range. It only shows the shot: the weapon has dealt
// the damage already. `speed` must be positive.
class Bullet : public LifeSpanObject {
public:
    float speed = 100.0f;  // metres per second

    // Starts a flight over `distance` metres; returns its length in seconds.
    // maxLifeSpan plays no part.
    virtual float Fire(float distance);
    void DeactivateObject() override;

    void Update() override;
};

}  // namespace Brinora
