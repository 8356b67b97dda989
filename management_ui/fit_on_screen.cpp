/*
 * Rescales the panel every frame from its unscaled size and its parent's room.
 */
#include "management_ui/fit_on_screen.h"

#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <algorithm>

void FitOnScreen::LateUpdate() {
    auto* own = GetComponent<RectTransform>();
    Transform* parentNode = transform().parent();
    auto* parent = parentNode ? parentNode->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!own || !parent) return;
    const Rect room = parent->rect();
    const Rect panel = own->rect();  // unscaled, whatever scale is set now
    if (panel.width <= 0.0f || panel.height <= 0.0f) return;
    const float air = 2.0f * margin * RectTransform::uiScale();
    // With a margin of 8 at UI scale 1, a panel 720 high in a parent 616 high gets 600 / 720,
    // about 0.83.
    const float fit =
        std::min({1.0f, (room.width - air) / panel.width, (room.height - air) / panel.height});
    // A parent smaller than the margins would give a negative, mirroring scale.
    const float scale = std::max(fit, 0.0f);
    transform().SetLocalScale({scale, scale, 1.0f});
}
