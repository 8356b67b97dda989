// RectTransform layout: anchors are fractions of the parent's rectangle, every
// pixel value is multiplied by the UI scale, y points up from the bottom edge.
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"

namespace {

Rect ScreenRect() {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect ParentRect(const RectTransform& rect) {
    for (const Transform* at = rect.transform().parent(); at; at = at->parent()) {
        if (const auto* parent = at->gameObject().GetComponent<RectTransform>())
            return parent->rect();
    }
    return ScreenRect();
}

// Where the anchors put the pivot before anchoredPosition moves it, and the
// rectangle's size, both in screen pixels.
struct AnchorFrame {
    Vector2 reference;
    Vector2 size;
};

AnchorFrame Frame(const RectTransform& rect) {
    const Rect parent = ParentRect(rect);
    const float scale = RectTransform::uiScale();
    const Vector2 low{parent.x + rect.anchorMin.x * parent.width,
                      parent.y + rect.anchorMin.y * parent.height};
    const Vector2 high{parent.x + rect.anchorMax.x * parent.width,
                       parent.y + rect.anchorMax.y * parent.height};
    const Vector2 span = high - low;
    return {{low.x + span.x * rect.pivot.x, low.y + span.y * rect.pivot.y},
            span + rect.sizeDelta * scale};
}

}  // namespace

Rect RectTransform::rect() const {
    const AnchorFrame frame = Frame(*this);
    const Vector2 pivotAt = frame.reference + anchoredPosition * uiScale();
    return {pivotAt.x - pivot.x * frame.size.x, pivotAt.y - pivot.y * frame.size.y, frame.size.x,
            frame.size.y};
}

Vector2 RectTransform::screenPosition() const {
    return Frame(*this).reference + anchoredPosition * uiScale();
}

void RectTransform::SetScreenPosition(Vector2 position) {
    const float scale = uiScale();
    // A zero scale collapses every offset to the anchors; there is nothing to solve for.
    if (scale == 0.0f) return;
    anchoredPosition = (position - Frame(*this).reference) * (1.0f / scale);
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    // The pivot sits at its fraction of the shrunk rectangle; this offset puts
    // the rectangle `inset` inside every edge whatever the pivot is.
    anchoredPosition = {inset * (1.0f - 2.0f * pivot.x), inset * (1.0f - 2.0f * pivot.y)};
}
