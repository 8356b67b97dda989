/*
 * Publishes this manager as the shared instance, or destroys its object.
 */
#include "ship/pool_manager.h"

#include "platform/scene.h"

namespace Brinora {

void PoolManager::Awake() {
    if (!PublishIfFirst()) Destroy(gameObject());
}

}  // namespace Brinora
