// Slider ranges, button interactivity and the vertical list layout.
#include "engine/ui/ui_hierarchy.h"
#include "engine/ui/ui_registry.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

void Slider::SetMinValue(float minValue) {
    if (std::isnan(minValue)) return;
    minValue_ = minValue;
    maxValue_ = std::max(maxValue_, minValue_);
    SetValue(value_);
}

void Slider::SetMaxValue(float maxValue) {
    if (std::isnan(maxValue)) return;
    maxValue_ = maxValue;
    minValue_ = std::min(minValue_, maxValue_);
    SetValue(value_);
}

void Slider::SetValue(float value) {
    // A NaN would stick (every comparison with it fails) and poison the bar.
    if (std::isnan(value)) return;
    const float clamped = std::clamp(value, minValue_, maxValue_);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    return span > 0.0f ? (value_ - minValue_) / span : 0.0f;
}

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    bool groupsAllow = true;
    UiHierarchy::ForEachCanvasGroup(
        *this, [&](const CanvasGroup& group) { groupsAllow = groupsAllow && group.interactable; });
    return groupsAllow;
}

VerticalLayoutGroup::VerticalLayoutGroup() { UiRegistry::AddLayoutGroup(id()); }

VerticalLayoutGroup::VerticalLayoutGroup(const VerticalLayoutGroup& other)
    : Component(other), spacing(other.spacing), padding(other.padding) {
    UiRegistry::AddLayoutGroup(id());
}

VerticalLayoutGroup::~VerticalLayoutGroup() { UiRegistry::RemoveLayoutGroup(id()); }

void VerticalLayoutGroup::Arrange() {
    const auto* own = GetComponent<RectTransform>();
    if (!own) return;
    const Rect area = own->rect();
    const float scale = RectTransform::uiScale();
    if (scale == 0.0f) return;
    const float pad = padding * scale;
    float top = area.y + area.height - pad;  // where the next child's top edge goes
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        auto* entry = child->gameObject().GetComponent<RectTransform>();
        if (!entry) continue;
        const float height = entry->rect().height;
        // Anchored across the top edge: the width follows the group, the height
        // stays as it was, and the offsets below hold for any pivot.
        entry->anchorMin = {0.0f, 1.0f};
        entry->anchorMax = {1.0f, 1.0f};
        entry->sizeDelta = {-2.0f * padding, height / scale};
        // The child scales about its pivot: its drawn span reaches this far
        // below the pivot (a negative scale flips which end is lower).
        const float scaleY = child->localScale().y;
        const float belowPivot =
            std::min(-entry->pivot.y * height * scaleY, (1.0f - entry->pivot.y) * height * scaleY);
        const float parentTop = area.y + area.height;
        const float bottom = top - height * std::abs(scaleY);
        entry->anchoredPosition = {padding * (1.0f - 2.0f * entry->pivot.x),
                                   (bottom - belowPivot - parentTop) / scale};
        top = bottom - spacing * scale;
    }
}
