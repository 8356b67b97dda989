#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/missing_wiring.h"
#include "platform/ref.h"
#include "platform/transform.h"

class Image;
class RectTransform;

// A screen marker that follows a point of the 3D scene: a child of the
// mission's marker layer (WorldUI), placed in LateUpdate so it uses the
// positions every object reached this frame. With IndicateOffScreen it is held
// inside the screen's margin when its target is off screen (or behind the
// camera), sized by range, and optionally faded out while the target is in
// view. Placing allocates nothing.
class UIPosIndicator : public Component {
public:
    float screenMargin = 40.0f;  // pixels kept free at each edge
    // When the target is gone: destroy the marker (true) or only deactivate it.
    bool dstryOnTrgtLost = true;
    // Fade out while the target is on screen, in while it is held at an edge.
    bool disapprInVisRng = false;
    float minSize = 0.5f;             // uniform scale at long range
    float maxSize = 1.0f;             // uniform scale at and within referenceDistance
    float referenceDistance = 50.0f;  // metres
    Ref<Transform> target;
    bool IndicateOffScreen = false;
    Vector3 offset;  // the followed point, in the target's local space

    void Init(Transform& followed);
    void Init(Transform& followed, bool indicateOffScreen);
    void Init(Transform& followed, bool indicateOffScreen, Vector3 followedOffset);

    void Awake() override;
    void LateUpdate() override;

    // Metres in front of the camera of the plane a held marker is sized on.
    static constexpr float kHeldDepth = 10.0f;
    // Seconds the in-view fade takes either way.
    static constexpr float kFadeSeconds = 0.1f;

protected:
    MissingWiring missing_;

private:
    void Place();
    void FadeFor(bool held);

    Ref<RectTransform> rect_;
    Ref<Image> fadedImage_;
    // The edge state the last fade went to: -1 none yet, 0 in view, 1 held.
    int fadedHeld_ = -1;
};
