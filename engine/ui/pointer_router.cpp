#include "engine/ui/pointer_router.h"

#include "engine/core/world.h"
#include "engine/ui/ui_hierarchy.h"
#include "engine/ui/ui_registry.h"
#include "platform/game_object.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace {

// A graphic under the point with its place in the draw order.
struct Candidate {
    Graphic* graphic = nullptr;
    const GameObject* canvasObject = nullptr;  // where the search for its button stops
    int sortingOrder = 0;
    std::vector<int> path;  // sibling indices from the root down, then the component's index
};

// Depth-first order is the lexicographic order of these paths: a parent's path
// is a prefix of its children's, so it sorts (and draws) before them. Written
// into `path`, whose storage is kept.
void FillHierarchyPath(const Graphic& graphic, std::vector<int>& path) {
    path.clear();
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
}

bool BlocksRaycasts(const Graphic& graphic) {
    bool blocks = true;
    UiHierarchy::ForEachCanvasGroup(
        graphic, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

// The nearest Button or VirtualStick on the graphic's object or above it, up to
// its canvas: what a press on the graphic would work.
struct Receiver {
    Button* button = nullptr;
    VirtualStick* stick = nullptr;
    bool found() const { return button || stick; }
};

Receiver OwningReceiver(const Graphic& graphic, const GameObject* canvasObject) {
    for (const Transform* at = &graphic.transform(); at; at = at->parent()) {
        if (Button* button = at->gameObject().GetComponent<Button>()) return {button, nullptr};
        if (auto* stick = at->gameObject().GetComponent<VirtualStick>()) return {nullptr, stick};
        if (&at->gameObject() == canvasObject) break;
    }
    return {};
}

// The graphics under `point`, topmost first. The hover look hit-tests several
// times a second and on every pointer move, so the candidates (paths and all)
// live on between calls and a warm test allocates nothing; the span is valid
// until the next call.
std::span<const Candidate> GraphicsUnder(Vector2 point) {
    static std::vector<Candidate> found;
    std::size_t count = 0;
    for (ObjectId id : UiRegistry::graphics()) {
        auto* graphic = static_cast<Graphic*>(detail::HandleTable::Resolve(id));
        if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        const auto* area = graphic->GetComponent<RectTransform>();
        if (!area || !area->ContainsScreenPoint(point)) continue;
        const Canvas* canvas = UiHierarchy::NearestCanvas(*graphic);
        if (canvas && !canvas->enabled()) continue;  // a switched-off canvas draws nothing
        if (!BlocksRaycasts(*graphic)) continue;
        if (count == found.size()) found.emplace_back();
        Candidate& candidate = found[count++];
        candidate.graphic = graphic;
        candidate.canvasObject = canvas ? &canvas->gameObject() : nullptr;
        candidate.sortingOrder = canvas ? canvas->sortingOrder : 0;
        FillHierarchyPath(*graphic, candidate.path);
    }
    const auto end = found.begin() + static_cast<std::ptrdiff_t>(count);
    // Topmost first.
    std::sort(found.begin(), end, [](const Candidate& a, const Candidate& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.path > b.path;
    });
    return {found.data(), count};
}

}  // namespace

PointerRouter::Hit PointerRouter::HitTest(Vector2 screenPoint) {
    for (const Candidate& candidate : GraphicsUnder(screenPoint)) {
        const Receiver receiver = OwningReceiver(*candidate.graphic, candidate.canvasObject);
        if (!receiver.found()) return {nullptr, nullptr, candidate.graphic};  // a cover
        if (receiver.button && receiver.button->IsInteractable()) {
            return {receiver.button, nullptr, candidate.graphic};
        }
        if (receiver.stick && receiver.stick->IsInteractable()) {
            return {nullptr, receiver.stick, candidate.graphic};
        }
        // A control that takes no presses lets them through to what lies below.
    }
    return {};
}

void PointerRouter::Queue(Phase phase, int pointer, Vector2 screenPoint) {
    if (pointer < 0 || pointer >= Input::kMaxPointers) return;
    // Moves between two frames matter only where they end.
    if (phase == Phase::Move && !queue_.empty() && queue_.back().phase == Phase::Move &&
        queue_.back().pointer == pointer) {
        queue_.back().point = screenPoint;
        return;
    }
    queue_.push_back({phase, pointer, screenPoint});
}

void PointerRouter::Deliver() {
    delivering_.swap(queue_);
    for (const PointerEvent& event : delivering_) {
        switch (event.phase) {
            case Phase::Down:
                Press(event.pointer, event.point);
                break;
            case Phase::Move:
                Drag(event.pointer, event.point);
                break;
            case Phase::Up:
                Release(event.pointer, event.point);
                break;
            case Phase::Cancel:
                LetGo(event.pointer);
                break;
        }
    }
    delivering_.clear();
}

Button* PointerRouter::pressed(int pointer) const {
    if (pointer < 0 || pointer >= Input::kMaxPointers) return nullptr;
    return held_[static_cast<std::size_t>(pointer)].button.get();
}

void PointerRouter::LetGo(int pointer) {
    Held& held = held_[static_cast<std::size_t>(pointer)];
    if (Button* button = held.button.get()) button->pressed_ = false;
    if (VirtualStick* stick = held.stick.get()) stick->Release();
    held = {};
}

void PointerRouter::Press(int pointer, Vector2 point) {
    LetGo(pointer);  // a new press of the same pointer replaces one never released
    const Hit hit = HitTest(point);
    Held& held = held_[static_cast<std::size_t>(pointer)];
    // A control another pointer holds swallows the press.
    if (hit.button && !hit.button->pressed_) {
        hit.button->pressed_ = true;
        held.button = Ref<Button>(hit.button);
    } else if (hit.stick && !hit.stick->held()) {
        hit.stick->Grab(point);
        held.stick = Ref<VirtualStick>(hit.stick);
    }
}

void PointerRouter::Drag(int pointer, Vector2 point) {
    if (VirtualStick* stick = held_[static_cast<std::size_t>(pointer)].stick.get()) {
        stick->Drag(point);
    }
}

void PointerRouter::Release(int pointer, Vector2 point) {
    Button* button = held_[static_cast<std::size_t>(pointer)].button.get();
    LetGo(pointer);
    if (button && HitTest(point).button == button) button->onClick.Raise();
}
