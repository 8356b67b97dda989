#pragma once

#include "hud/ui_pos_indicator.h"
#include "platform/math.h"
#include "platform/ref.h"

class Image;
class Transform;
namespace Brinora {
class Targeter;
}

// A marker showing a targeter's reach round its owner: it reddens over the
// lock-on delay when a target is acquired and whitens again when it is lost.
// Only the tint moves; the marker's alpha is left to the in-view fade.
class UITargetArea : public UIPosIndicator {
public:
    Ref<Brinora::Targeter> targeter;
    Ref<Image> image;  // the marker's own image, bound on waking

    void Init(Transform& followed, bool indicateOffScreen, Vector3 followedOffset, Vector2 size,
              Brinora::Targeter& watched);

    void FoundTarget(Transform& found);
    void LostTarget();

    void Awake() override;

    static constexpr float kLostFadeSeconds = 0.5f;
};
