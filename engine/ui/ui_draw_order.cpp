/*
 * Builds the flat draw list in three passes: it gathers the parentless transforms of active
 * objects, walks each tree depth first while handing the sorting order down, then sorts. Both
 * member vectors are scratch space that Collect clears before use.
 */
#include "engine/ui/ui_draw_order.h"

#include "platform/game_object.h"
#include "platform/transform.h"

#include <algorithm>

void UiDrawOrder::Collect(std::vector<Graphic*>& graphics) {
    entries_.clear();
    roots_.clear();
    GameObject::ForEachActiveObject(
        [](GameObject& object, void* context) {
            if (!object.transform().parent()) {
                static_cast<UiDrawOrder*>(context)->roots_.push_back(&object.transform());
            }
        },
        this);
    for (Transform* root : roots_) Visit(*root, 0);
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.sequence < b.sequence;
    });
    graphics.clear();
    for (const Entry& entry : entries_) graphics.push_back(entry.graphic);
}

void UiDrawOrder::Visit(Transform& at, int sortingOrder) {
    GameObject& object = at.gameObject();
    // The object's own flag is enough here, because the walk has already stopped at an inactive
    // ancestor.
    if (!object.activeSelf()) return;
    // Canvases get a pass of their own, so a graphic listed before the canvas on the same object
    // still takes that canvas's order.
    for (const auto& component : object.components()) {
        if (auto* canvas = dynamic_cast<Canvas*>(component.get())) {
            if (!canvas->enabled()) return;  // a switched-off canvas draws nothing below it
            // The parameter is a copy, so a nested canvas changes the order for its own subtree
            // and not for its siblings.
            sortingOrder = canvas->sortingOrder;
        }
    }
    for (const auto& component : object.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            if (graphic->enabled()) {
                entries_.push_back({sortingOrder, static_cast<int>(entries_.size()), graphic});
            }
        }
    }
    for (Transform* child : at.children()) Visit(*child, sortingOrder);
}
