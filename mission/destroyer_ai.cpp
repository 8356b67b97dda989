/*
 * Aims the attack beside the target, or stops it without one.
 */
#include "mission/destroyer_ai.h"

namespace Brinora {

void DestroyerAI::Attack() {
    if (!target) {
        StopAttack();
        return;
    }
    AttackTowards(target->position() + target->right() * attackingDistance);
}

}  // namespace Brinora
