#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/render.h"

namespace Brinora {

class WhaleBehaviour;

// What a whale shows of its state: the blow over its head while it breathes
// at the surface, and a cloud of blood in the water while it is hurt. It only
// watches the whale and starts or stops the two effects when that changes.
class WhaleEffects : public Component {
public:
    Ref<ParticleSystem> blow;
    Ref<ParticleSystem> blood;

    void Start() override;
    void LateUpdate() override;

private:
    static void Show(const Ref<ParticleSystem>& effect, bool on);

    Ref<WhaleBehaviour> whale;
};

}  // namespace Brinora
