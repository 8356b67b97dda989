#pragma once

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/registered.h"

class Health;

namespace Brinora {

// A healing zone: a trigger volume on its own object that brings one hurt
// whale inside it back to full health, a hit point every `healingTime`
// seconds. It holds that whale until the whale is healed or dies, or until
// any collider leaves the volume; other hurt whales wait their turn.
class WhaleHealer : public Component, public Registered<WhaleHealer> {
public:
    Ref<Health> targetHealth;  // the whale being healed, or absent
    float healingTime = 1.0f;  // seconds per hit point
    float healTimer = 0.0f;    // kept over a change of target and a whale leaving

    void OnTriggerStay(const TriggerContact& contact) override;
    void OnTriggerExit(const TriggerContact& contact) override;
};

}  // namespace Brinora
