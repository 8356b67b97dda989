/*
 * Keeps the per-kind id lists in step with component lifetimes: constructing or copying a
 * RenderListed appends its id, and destroying it takes that id out.
 */
#include "engine/render/render_registry.h"

#include <algorithm>

void RenderRegistry::Remove(detail::RenderKind kind, ObjectId id) {
    auto& list = lists_[Index(kind)];
    const auto found = std::find(list.begin(), list.end(), id);
    // Erasing shifts the later ids down, which preserves construction order.
    if (found != list.end()) list.erase(found);
}

namespace detail {

RenderListed::RenderListed(RenderKind kind) : kind_(kind) { RenderRegistry::Add(kind_, id()); }

RenderListed::RenderListed(const RenderListed& other) : Component(other), kind_(other.kind_) {
    RenderRegistry::Add(kind_, id());
}

RenderListed::~RenderListed() { RenderRegistry::Remove(kind_, id()); }

}  // namespace detail
