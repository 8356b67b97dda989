#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

class GameObject;

namespace Brinora {

// A pool of reusable objects cloned from one template: it makes `size` of them
// before the first frame, all inactive, and hands out an inactive one on
// request; an object goes back by deactivating itself. The pool owns its
// objects (children of its own node): it never destroys one and its list never
// shrinks, so a mission's frames create nothing.
class PoolHandler : public Component {
public:
    int size = 0;                       // objects made at set-up
    bool willGrow = false;              // may make more when all are in use
    Ref<GameObject> PooledObject;       // the template the pool clones
    std::vector<Ref<GameObject>> pool;  // in the order they were made

    // An inactive object, for the caller to place and activate; or nullptr
    // when all are in use and the pool may not grow. Callers skip what needed
    // it (a shot, an effect); the first refusal of each pool logs a warning.
    GameObject* GetPooledObject();

    void Start() override;

private:
    GameObject* Grow();

    bool warnedExhausted_ = false;
};

}  // namespace Brinora
