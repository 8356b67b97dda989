/*
 * Notes the addresses of ids copied during a clone and rewrites them afterwards. A session must be
 * open while CopyComponent runs, or nothing is recorded; Retarget comes once the copies and their
 * ids are known.
 */
#include "engine/core/clone_session.h"

#include "engine/core/world.h"

#include <utility>

namespace detail {

void CloneFixups::Record(ObjectId* slot) {
    if (CloneSession::active_) CloneSession::active_->copiedRefs_.push_back(slot);
}

CloneSession::CloneSession() : outer_(active_) { active_ = this; }

CloneSession::~CloneSession() { active_ = outer_; }

std::unique_ptr<Component> CloneSession::CopyComponent(const Component& original) {
    if (!original.cloner_) return nullptr;
    // Record only inside the copy itself, where every Ref copied lands in the clone.
    const bool wasRecording = std::exchange(CloneFixups::active_, active_ != nullptr);
    std::unique_ptr<Component> copy = original.cloner_(original);
    CloneFixups::active_ = wasRecording;
    return copy;
}

void CloneSession::Retarget(const std::unordered_map<std::uint64_t, ObjectId>& originalToCopy) {
    // These are addresses inside the copies, which must still be alive and unmoved here. An id
    // absent from the map, such as one naming an object outside the cloned tree, stays as it is.
    for (ObjectId* slot : copiedRefs_) {
        auto found = originalToCopy.find(IdKey(*slot));
        if (found != originalToCopy.end()) *slot = found->second;
    }
    copiedRefs_.clear();
}

}  // namespace detail
