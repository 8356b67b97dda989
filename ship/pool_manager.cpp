#include "ship/pool_manager.h"

namespace Brinora {

void PoolManager::Awake() {
    if (!PublishIfFirst()) Destroy(gameObject());
}

}  // namespace Brinora
