/*
 * Runs the life of pooled objects: PlayFrom places one and activates it, and CountDown ends it
 * through DeactivateObject.
 */
#include "ship/life_span_object.h"

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ship/pool_handler.h"

namespace Brinora {

void LifeSpanObject::Activate() {
    lifeRemaining = maxLifeSpan;
    gameObject().SetActive(true);
}

void LifeSpanObject::DeactivateObject() { gameObject().SetActive(false); }

void LifeSpanObject::Update() { CountDown(); }

void LifeSpanObject::CountDown() {
    lifeRemaining -= Time::deltaTime();
    // A virtual call, so a subclass's own ending runs here too.
    if (lifeRemaining <= 0.0f) DeactivateObject();
}

void LifeSpanObject::PlayFrom(PoolHandler* pool, Vector3 position, Quaternion rotation) {
    GameObject* effect = pool ? pool->GetPooledObject() : nullptr;
    if (!effect) return;
    // The pose is set before activation, so the effect never comes on at the place of its previous
    // use.
    effect->transform().SetPosition(position);
    effect->transform().SetRotation(rotation);
    if (auto* life = effect->GetComponent<LifeSpanObject>()) {
        life->Activate();
    } else {
        effect->SetActive(true);
    }
}

}  // namespace Brinora
