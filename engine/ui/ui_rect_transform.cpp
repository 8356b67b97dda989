// RectTransform layout: anchors are fractions of the parent's rectangle, every
// pixel value is multiplied by the UI scale, y points up from the bottom edge;
// then each element's scale and rotation carry its subtree to the screen.
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <optional>

namespace {

Rect ScreenRect() {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The nearest rectangle above this one, or nullptr for a root of the layout.
const RectTransform* ParentRectTransform(const RectTransform& rect) {
    for (const Transform* at = rect.transform().parent(); at; at = at->parent()) {
        if (const auto* parent = at->gameObject().GetComponent<RectTransform>()) return parent;
    }
    return nullptr;
}

Rect ParentRect(const RectTransform& rect) {
    const RectTransform* parent = ParentRectTransform(rect);
    return parent ? parent->rect() : ScreenRect();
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

Vector2 LayoutPivot(const RectTransform& rect) {
    return Frame(rect).reference + rect.anchoredPosition * RectTransform::uiScale();
}

// The element's own scale and rotation about its pivot, as seen from the front.
Affine2 OwnScaleAndRotation(const RectTransform& rect) {
    const Transform& own = rect.transform();
    const Vector3 scale = own.localScale();
    const Quaternion turn = own.localRotation();
    if (scale == Vector3::one() && turn == Quaternion::identity()) return Affine2::identity();
    const Vector3 xAxis = turn * Vector3{scale.x, 0.0f, 0.0f};
    const Vector3 yAxis = turn * Vector3{0.0f, scale.y, 0.0f};
    return Affine2::About(LayoutPivot(rect), {xAxis.x, xAxis.y}, {yAxis.x, yAxis.y});
}

Affine2 ParentLayoutToScreen(const RectTransform& rect) {
    const RectTransform* parent = ParentRectTransform(rect);
    return parent ? parent->layoutToScreen() : Affine2::identity();
}

}  // namespace

Affine2 RectTransform::layoutToScreen() const {
    Affine2 map = Affine2::identity();
    for (const RectTransform* at = this; at; at = ParentRectTransform(*at)) {
        map = OwnScaleAndRotation(*at) * map;
    }
    return map;
}

std::array<Vector2, 4> RectTransform::screenCorners() const {
    const Rect area = rect();
    const Affine2 map = layoutToScreen();
    const float right = area.x + area.width;
    const float top = area.y + area.height;
    return {map.Apply({area.x, area.y}), map.Apply({area.x, top}), map.Apply({right, top}),
            map.Apply({right, area.y})};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    const std::optional<Affine2> back = layoutToScreen().Inverse();
    return back && rect().Contains(back->Apply(point));
}

Rect RectTransform::rect() const {
    const AnchorFrame frame = Frame(*this);
    const Vector2 pivotAt = frame.reference + anchoredPosition * uiScale();
    return {pivotAt.x - pivot.x * frame.size.x, pivotAt.y - pivot.y * frame.size.y, frame.size.x,
            frame.size.y};
}

Vector2 RectTransform::screenPosition() const {
    // The element turns about its pivot, so only the elements above move it.
    return ParentLayoutToScreen(*this).Apply(LayoutPivot(*this));
}

void RectTransform::SetScreenPosition(Vector2 position) {
    const float scale = uiScale();
    // A zero scale collapses every offset to the anchors; there is nothing to solve for.
    if (scale == 0.0f) return;
    const std::optional<Affine2> back = ParentLayoutToScreen(*this).Inverse();
    if (!back) return;
    anchoredPosition = (back->Apply(position) - Frame(*this).reference) * (1.0f / scale);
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
