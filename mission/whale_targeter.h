#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace Brinora {

class WhaleBehaviour;

// The mission's register of living whales, handed out in turn to the whalers
// that need one. It takes every whale of the scene when it wakes, so a whaler
// that starts in the same frame already finds them; afterwards the list only
// shrinks, as whales die.
class WhaleTargeter : public Component {
public:
    // The scene's register; absent before it wakes and once it is gone.
    static inline Ref<WhaleTargeter> singleton;

    std::vector<Ref<WhaleBehaviour>> whales;
    int currTargetInd = -1;  // index of the whale handed out last

    // The next whale in rotation that is free to hunt, or nullptr when none
    // is: a whale already hanging from a whaler's rope is passed over.
    WhaleBehaviour* getNextTarget();
    void WhaleDead(WhaleBehaviour& whale);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Brinora
