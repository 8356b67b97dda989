#include "ship/pool_manager.h"

namespace Brinora {

void PoolManager::Awake() {
    if (instance) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

}  // namespace Brinora
