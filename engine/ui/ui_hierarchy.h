#pragma once

#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"

// Walks that the UI rules share: groups above a component, the nearest canvas.
namespace UiHierarchy {

// Calls `visit` with every enabled CanvasGroup on `component`'s object and its
// ancestors, nearest first.
template <class Visit>
void ForEachCanvasGroup(const Component& component, Visit&& visit) {
    for (const Transform* at = &component.transform(); at; at = at->parent()) {
        for (const auto& attached : at->gameObject().components()) {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(attached.get())) {
                if (group->enabled()) visit(*group);
            }
        }
    }
}

// The nearest Canvas on `component`'s object or above it, or nullptr.
inline Canvas* NearestCanvas(const Component& component) {
    return component.gameObject().GetComponentInParent<Canvas>();
}

}  // namespace UiHierarchy
