#include "engine/ui/pointer_router.h"

#include "engine/core/world.h"
#include "engine/ui/ui_hierarchy.h"
#include "engine/ui/ui_registry.h"
#include "platform/game_object.h"

#include <algorithm>
#include <utility>

namespace {

// A graphic under the point with its place in the draw order.
struct Candidate {
    Graphic* graphic = nullptr;
    const GameObject* canvasObject = nullptr;  // where the search for its button stops
    int sortingOrder = 0;
    std::vector<int> path;  // sibling indices from the root down, then the component's index
};

// Depth-first order is the lexicographic order of these paths: a parent's path
// is a prefix of its children's, so it sorts (and draws) before them.
std::vector<int> HierarchyPath(const Graphic& graphic) {
    std::vector<int> path;
    const GameObject& owner = graphic.gameObject();
    const auto& components = owner.components();
    // The component's own entry is negative so it sorts before every child
    // (children sit at sibling indices from 0): a parent draws under its children.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == &graphic)
            path.push_back(static_cast<int>(i) - static_cast<int>(components.size()));
    }
    for (const Transform* at = &owner.transform(); at; at = at->parent()) {
        path.push_back(at->parent() ? at->GetSiblingIndex()
                                    : World::Current().RootSiblingIndex(at->gameObject()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

bool BlocksRaycasts(const Graphic& graphic) {
    bool blocks = true;
    UiHierarchy::ForEachCanvasGroup(
        graphic, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

// The nearest Button on the graphic's object or above it, up to its canvas.
Button* OwningButton(const Graphic& graphic, const GameObject* canvasObject) {
    for (const Transform* at = &graphic.transform(); at; at = at->parent()) {
        if (Button* button = at->gameObject().GetComponent<Button>()) return button;
        if (&at->gameObject() == canvasObject) break;
    }
    return nullptr;
}

std::vector<Candidate> GraphicsUnder(Vector2 point) {
    std::vector<Candidate> found;
    for (ObjectId id : UiRegistry::graphics()) {
        auto* graphic = static_cast<Graphic*>(detail::HandleTable::Resolve(id));
        if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        const auto* area = graphic->GetComponent<RectTransform>();
        if (!area || !area->ContainsScreenPoint(point)) continue;
        const Canvas* canvas = UiHierarchy::NearestCanvas(*graphic);
        if (canvas && !canvas->enabled()) continue;  // a switched-off canvas draws nothing
        if (!BlocksRaycasts(*graphic)) continue;
        found.push_back({graphic, canvas ? &canvas->gameObject() : nullptr,
                         canvas ? canvas->sortingOrder : 0, HierarchyPath(*graphic)});
    }
    // Topmost first.
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.path > b.path;
    });
    return found;
}

}  // namespace

PointerRouter::Hit PointerRouter::HitTest(Vector2 screenPoint) {
    for (const Candidate& candidate : GraphicsUnder(screenPoint)) {
        Button* button = OwningButton(*candidate.graphic, candidate.canvasObject);
        if (!button) return {nullptr, candidate.graphic};  // a cover: it swallows the press
        if (button->IsInteractable()) return {button, candidate.graphic};
        // A button that takes no presses lets them through to what lies below.
    }
    return {};
}

void PointerRouter::Deliver() {
    std::vector<PointerEvent> events = std::exchange(queue_, {});
    for (const PointerEvent& event : events) {
        if (event.phase == Phase::Down) {
            Press(event.point);
        } else {
            Release(event.point);
        }
    }
}

void PointerRouter::ClearPressed() {
    if (Button* held = pressed_.get()) held->pressed_ = false;
    pressed_.Reset();
}

void PointerRouter::Press(Vector2 point) {
    ClearPressed();  // one pointer: a new press replaces one never released
    if (Button* button = HitTest(point).button) {
        button->pressed_ = true;
        pressed_ = Ref<Button>(button);
    }
}

void PointerRouter::Release(Vector2 point) {
    Button* held = pressed_.get();
    ClearPressed();
    if (held && HitTest(point).button == held) held->onClick.Raise();
}
