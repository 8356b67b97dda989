#pragma once

#include "platform/component.h"

struct Collision;

namespace Brinora {

// Ramming damage: what this object strikes loses hit points in proportion to
// the impulse of the blow. A light touch deals 0, which still counts as damage.
class ColliisionDamager : public Component {
public:
    float damageAmt = 1.0f;  // hit points per N·s of impulse

    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace Brinora
