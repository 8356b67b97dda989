#include "ship/pool_handler.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ref.h"
#include "platform/render.h"
#include "platform/scene.h"

#include <algorithm>

namespace Brinora {

void PoolHandler::Start() {
    // Objects handed out before set-up (a growing pool asked in an earlier
    // Start) stay the pool's own: set-up only tops the list up to `size`.
    pool.reserve(static_cast<std::size_t>(std::max(size, 0)));
    while (static_cast<int>(pool.size()) < size) {
        if (!Grow()) break;
    }
}

GameObject* PoolHandler::GetPooledObject() {
    for (const Ref<GameObject>& entry : pool) {
        GameObject* object = entry.get();
        if (object && !object->activeInHierarchy()) return object;
    }
    if (willGrow) return Grow();
    if (!warnedExhausted_) {
        warnedExhausted_ = true;
        Log::Warning("Pool \"", name(),
                     "\" has no free object and may not grow; what needed one is skipped.");
    }
    return nullptr;
}

GameObject* PoolHandler::Grow() {
    if (!PooledObject) {
        Log::Error("Pool \"", name(), "\" has no template to clone.");
        return nullptr;
    }
    GameObject& clone = Instantiate(*PooledObject, &transform());
    clone.SetActive(false);
    // Pooled objects are taken first-free, the later ones for the first time
    // only late in a busy fight: the storage of their particles (hit effects)
    // and trails (rockets, missiles) is made here, not then.
    std::vector<ParticleSystem*> effects;
    clone.GetComponentsInChildren(effects, true);
    for (ParticleSystem* effect : effects) effect->Reserve();
    std::vector<TrailRenderer*> trails;
    clone.GetComponentsInChildren(trails, true);
    for (TrailRenderer* trail : trails) trail->Reserve();
    pool.push_back(clone);
    return &clone;
}

}  // namespace Brinora
