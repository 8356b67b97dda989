#include "ship/bullet.h"

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ship/pool_manager.h"

#include <algorithm>

namespace Brinora {

float Bullet::Fire(float distance) {
    lifeRemaining = distance / speed;
    gameObject().SetActive(true);
    return lifeRemaining;
}

void Bullet::Update() {
    // The last frame of a flight covers only what is left of it, so the
    // flight ends exactly at its distance and the hit effect shows there.
    const float flight = std::clamp(lifeRemaining, 0.0f, Time::deltaTime());
    transform().Translate(transform().forward() * (speed * flight));
    CountDown();
}

void Bullet::DeactivateObject() {
    LifeSpanObject::DeactivateObject();
    PoolManager* manager = PoolManager::instance.get();
    PlayFrom(manager ? manager->bulletHitFXPool.get() : nullptr, transform().position(),
             transform().rotation());
}

}  // namespace Brinora
