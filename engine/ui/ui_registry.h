#pragma once

#include "platform/object.h"

#include <vector>

// Every Graphic and VerticalLayoutGroup alive in the process, scene and template
// alike, so the UI system visits them without walking the whole scene. Each one
// joins in its constructor and leaves in its destructor; ids of objects being
// torn down resolve to nothing, so readers skip them.
class UiRegistry {
public:
    static void AddGraphic(ObjectId id) { graphics_.push_back(id); }
    static void RemoveGraphic(ObjectId id) { Remove(graphics_, id); }
    static void AddLayoutGroup(ObjectId id) { layoutGroups_.push_back(id); }
    static void RemoveLayoutGroup(ObjectId id) { Remove(layoutGroups_, id); }

    // In order of construction.
    static const std::vector<ObjectId>& graphics() { return graphics_; }
    static const std::vector<ObjectId>& layoutGroups() { return layoutGroups_; }

private:
    static void Remove(std::vector<ObjectId>& list, ObjectId id);

    static inline std::vector<ObjectId> graphics_;
    static inline std::vector<ObjectId> layoutGroups_;
};
