/*
 * LateUpdate projects the target's offset point to the screen and moves the marker's rectangle
 * there. With IndicateOffScreen the pixel first passes through MarkerPlacement, whose held flag
 * also drives the fade. Init supplies the target, and Awake binds the rectangle that placing
 * needs.
 */
#include "hud/ui_pos_indicator.h"

#include "hud/marker_placement.h"
#include "platform/scene.h"
#include "platform/ui.h"

void UIPosIndicator::Init(Transform& followed) { target = followed; }

void UIPosIndicator::Init(Transform& followed, bool indicateOffScreen) {
    target = followed;
    IndicateOffScreen = indicateOffScreen;
}

void UIPosIndicator::Init(Transform& followed, bool indicateOffScreen, Vector3 followedOffset) {
    Init(followed, indicateOffScreen);
    offset = followedOffset;
}

void UIPosIndicator::Awake() {
    rect_ = GetComponent<RectTransform>();
    fadedImage_ = GetComponent<Image>();
}

void UIPosIndicator::LateUpdate() { Place(); }

void UIPosIndicator::Place() {
    Transform* followed = target.get();
    if (!followed) {
        if (dstryOnTrgtLost) {
            Destroy(gameObject());
        } else {
            gameObject().SetActive(false);
        }
        return;
    }
    if (!missing_.Check(static_cast<bool>(rect_), *this, "RectTransform")) return;
    const Camera* camera = Camera::main();
    if (!missing_.Check(camera != nullptr, *this, "main camera")) return;

    // The offset goes through the target's transform, so it turns with the target.
    Vector3 screen = camera->WorldToScreenPoint(followed->TransformPoint(offset));
    if (IndicateOffScreen) {
        const Vector2 size{static_cast<float>(Screen::width()),
                           static_cast<float>(Screen::height())};
        const MarkerPlacement::HeldPoint hold =
            MarkerPlacement::HoldOnScreen(screen, size, screenMargin);
        // The range is measured from the held pixel's spot on this plane, not from the camera.
        // With the default sizes, 100 metres blends by 50/100 and gives a scale of 0.75.
        const Vector3 onMarkerPlane =
            camera->ScreenToWorldPoint({hold.point.x, hold.point.y, kHeldDepth});
        const float scale =
            MarkerPlacement::RangeScale(minSize, maxSize, referenceDistance,
                                        Vector3::Distance(onMarkerPlane, followed->position()));
        transform().SetLocalScale({scale, scale, scale});
        if (disapprInVisRng) FadeFor(hold.held);
        screen = {hold.point.x, hold.point.y, 0.0f};
    }
    rect_->SetScreenPosition({screen.x, screen.y});
}

void UIPosIndicator::FadeFor(bool held) {
    // The remembered state starts at -1, which matches neither value, so the first placement
    // starts a fade too.
    const int state = held ? 1 : 0;
    // A fade restarted every frame would never arrive: only a change of edge
    // state starts one.
    if (state == fadedHeld_ || !fadedImage_) return;
    fadedHeld_ = state;
    fadedImage_->CrossFadeAlpha(held ? 1.0f : 0.0f, kFadeSeconds);
}
