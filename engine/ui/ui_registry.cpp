/*
 * Removes the first matching id and keeps the others in order; an absent id changes nothing.
 */
#include "engine/ui/ui_registry.h"

#include <algorithm>

void UiRegistry::Remove(std::vector<ObjectId>& list, ObjectId id) {
    const auto found = std::find(list.begin(), list.end(), id);
    if (found != list.end()) list.erase(found);
}
