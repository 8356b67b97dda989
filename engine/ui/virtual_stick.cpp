// The on-screen stick: a held pointer's offset from the stick's middle becomes
// two named axes.
#include "engine/ui/ui_hierarchy.h"
#include "platform/input.h"
#include "platform/ui.h"

#include <algorithm>
#include <optional>

namespace {

// The stick's middle and reach in its own layout pixels, where a turned or
// scaled stick is still upright and the deflection reads as the player sees it.
struct StickFrame {
    Vector2 middle;
    float reach = 0.0f;  // half the shorter side: full deflection
};

StickFrame FrameOf(const RectTransform& area) {
    const Rect rect = area.rect();
    return {rect.center(), std::min(rect.width, rect.height) * 0.5f};
}

}  // namespace

bool VirtualStick::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    bool groupsAllow = true;
    UiHierarchy::ForEachCanvasGroup(
        *this, [&](const CanvasGroup& group) { groupsAllow = groupsAllow && group.interactable; });
    return groupsAllow;
}

void VirtualStick::Grab(Vector2 screenPoint) {
    held_ = true;
    Drag(screenPoint);
}

void VirtualStick::Drag(Vector2 screenPoint) {
    if (!held_) return;
    const auto* area = GetComponent<RectTransform>();
    const std::optional<Affine2> back =
        area ? area->layoutToScreen().Inverse() : std::optional<Affine2>{};
    const StickFrame frame = area ? FrameOf(*area) : StickFrame{};
    // A stick with no area, or one scaled to nothing, has no middle to lean from.
    if (!back || frame.reach <= 0.0f) {
        Write({});
        return;
    }
    Vector2 deflection = (back->Apply(screenPoint) - frame.middle) * (1.0f / frame.reach);
    const float length = deflection.magnitude();
    if (length > 1.0f) deflection = deflection * (1.0f / length);
    Write(deflection);
}

void VirtualStick::Release() {
    if (!held_) return;
    held_ = false;
    Write({});
}

void VirtualStick::Write(Vector2 deflection) {
    value_ = deflection;
    Input::SetAxis(horizontalAxis, deflection.x);
    Input::SetAxis(verticalAxis, deflection.y);
    RectTransform* shown = knob.get();
    const auto* area = GetComponent<RectTransform>();
    if (!shown || !area) return;
    const StickFrame frame = FrameOf(*area);
    shown->SetScreenPosition(area->layoutToScreen().Apply(frame.middle + deflection * frame.reach));
}
