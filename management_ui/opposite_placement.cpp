/*
 * Every late update measures the area on screen, picks an edge from the target's centre, and
 * rewrites the box's pivot, size and position.
 */
#include "management_ui/opposite_placement.h"

#include <algorithm>

namespace GameView {

void OppositePlacement::LateUpdate() {
    auto* box = GetComponent<RectTransform>();
    const RectTransform* area = within.get();
    if (!box || !area) return;
    const float scale = RectTransform::uiScale();
    if (scale <= 0.0f) return;
    const Rect room = area->rect();
    const float edge = margin * scale;
    // At scale 2 in an area 1000 wide, edge is 20 and shown is 960, which sizeDelta takes as 480.
    const float shown = std::clamp(room.width - 2.0f * edge, 0.0f, width * scale);
    const float middle = room.y + room.height * 0.5f;
    const RectTransform* framed = target.get();
    const bool targetHigh = !framed || framed->rect().center().y >= middle;
    box->pivot = {0.0f, 0.0f};
    box->sizeDelta = {shown / scale, height};
    const float y = targetHigh ? room.y + edge : room.y + room.height - edge - height * scale;
    box->SetScreenPosition({room.x + edge, y});
}

}  // namespace GameView
