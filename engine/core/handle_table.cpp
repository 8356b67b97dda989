/*
 * Gives objects ids made of a slot index and that slot's generation. Releasing a slot raises its
 * generation before the slot is reused, so an id kept from the previous object no longer matches.
 */
#include "platform/object.h"

namespace detail {

ObjectId HandleTable::Acquire(Object* object) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return ObjectId{index, slots_[index].generation};
}

void HandleTable::Release(ObjectId id) {
    // A second release does nothing: once {3, 1} is released, slot 3 is at generation 2.
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around: it marks the null id.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(id.index);
}

}  // namespace detail
