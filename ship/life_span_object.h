#pragma once

#include "platform/component.h"

struct Quaternion;
struct Vector3;

namespace Brinora {

class PoolHandler;

// An object that lives for a while and then deactivates itself, which hands
// it back to its pool: hit and explosion effects, and the base of the
// projectiles. Its life counts down in scaled game time, once a frame.
class LifeSpanObject : public Component {
public:
    float maxLifeSpan = 1.0f;    // seconds of a fresh life
    float lifeRemaining = 0.0f;  // seconds

    // A fresh life: lifeRemaining = maxLifeSpan, and the object comes on.
    void Activate();
    // The end of a life. Subclasses add what their end leaves behind.
    virtual void DeactivateObject();

    void Update() override;

    // Takes an effect from `pool`, puts it at the pose and starts its life.
    // Nothing happens when the pool is missing or has nothing free.
    static void PlayFrom(PoolHandler* pool, Vector3 position, Quaternion rotation);

protected:
    // The countdown of one frame; ends the life when it runs out.
    void CountDown();
};

}  // namespace Brinora
