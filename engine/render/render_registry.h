#pragma once

#include "platform/object.h"
#include "platform/render.h"

#include <array>
#include <vector>

// Every mesh, light, sea, trail and particle system alive in the process, scene
// and template alike, by kind and in order of construction, so the renderer and
// the effects system visit them without walking the scene. Ids of objects
// being torn down resolve to nothing; readers skip them and anything not
// active and enabled.
class RenderRegistry {
public:
    static void Add(detail::RenderKind kind, ObjectId id) { lists_[Index(kind)].push_back(id); }
    static void Remove(detail::RenderKind kind, ObjectId id);
    static const std::vector<ObjectId>& Of(detail::RenderKind kind) { return lists_[Index(kind)]; }

    // The listed component, or nullptr once it is gone.
    template <class T>
    static T* Resolve(ObjectId id) {
        return static_cast<T*>(detail::HandleTable::Resolve(id));
    }

private:
    static constexpr std::size_t Index(detail::RenderKind kind) {
        return static_cast<std::size_t>(kind);
    }

    static inline std::array<std::vector<ObjectId>, detail::kRenderKindCount> lists_;
};
