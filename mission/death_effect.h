#pragma once

#include "mission/health.h"
#include "platform/missing_wiring.h"
#include "platform/scene.h"

namespace Brinora {

// Replaces a vessel by an explosion when its Health dies: a clone of the
// `deathEffect` template at the vessel's pose, with its life started, and
// the vessel's object destroyed at the end of the frame, after every other
// death listener (the score) has run. Death effects are cloned, not pooled:
// a mission loses only a few vessels.
class DeathEffect : public Component {
public:
    Ref<GameObject> deathEffect;  // template of the explosion
    Ref<Health> health;           // the object's, bound at Start

    void Start() override;
    void Die();

private:
    MissingWiring missing_;
};

}  // namespace Brinora
