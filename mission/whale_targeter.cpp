#include "mission/whale_targeter.h"

#include "mission/whale_behaviour.h"
#include "platform/game_object.h"

#include <algorithm>

namespace Brinora {

void WhaleTargeter::Awake() {
    singleton = this;
    std::vector<WhaleBehaviour*> found;
    GameObject::FindObjectsOfType(found);
    whales.assign(found.begin(), found.end());
}

void WhaleTargeter::OnDestroy() {
    if (singleton.get() == this) singleton.Reset();
}

WhaleBehaviour* WhaleTargeter::getNextTarget() {
    // A whale whose object went without dying (carried off with a whaler)
    // is no longer there to hand out.
    std::erase_if(whales, [](const Ref<WhaleBehaviour>& whale) { return !whale; });
    const int count = static_cast<int>(whales.size());
    for (int tried = 0; tried < count; ++tried) {
        currTargetInd = currTargetInd + 1 >= count ? 0 : currTargetInd + 1;
        WhaleBehaviour* whale = whales[static_cast<std::size_t>(currTargetInd)].get();
        if (!whale->isTied()) return whale;
    }
    return nullptr;
}

void WhaleTargeter::WhaleDead(WhaleBehaviour& whale) {
    std::erase_if(whales, [&whale](const Ref<WhaleBehaviour>& entry) { return entry == &whale; });
}

}  // namespace Brinora
