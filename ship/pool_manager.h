#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/scene_instance.h"
#include "ship/pool_handler.h"

namespace Brinora {

// The mission scene's register of pools. It registers itself when its object
// wakes, before any other component starts, so every weapon finds its pool at
// its own start. A second one destroys its own object.
class PoolManager : public SceneInstance<PoolManager> {
public:
    Ref<PoolHandler> MGBulletPool;     // tracer bullets of the machine guns
    Ref<PoolHandler> HarpoonPool;      // the whalers' harpoons
    Ref<PoolHandler> RocketPool;       // rockets
    Ref<PoolHandler> MissilePool;      // homing missiles
    Ref<PoolHandler> bulletHitFXPool;  // where a tracer's flight ends
    Ref<PoolHandler> rocketHitFXPool;  // where a rocket or missile explodes

    void Awake() override;
};

}  // namespace Brinora
