#include "ship/pool_manager.h"

#include "platform/scene.h"

namespace Brinora {

void PoolManager::Awake() {
    if (instance) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

}  // namespace Brinora
