#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace GameView {

// Keeps a tutorial's step box inside `within` (the map, under the top bar and
// left of the region panels) at the edge away from what the step frames: at
// the bottom while the target sits in the upper half, at the top otherwise.
// The box takes the area's width up to its authored width, so in a narrow
// window it shrinks rather than runs over the panels beside the map. Checked
// every frame: the window may change shape while a step is up.
class OppositePlacement : public Component {
public:
    Ref<RectTransform> within;
    Ref<RectTransform> target;  // absent: the box keeps to the bottom edge
    float width = 860.0f;       // at UI scale 1, the most it takes
    float height = 180.0f;
    float margin = 10.0f;  // from the area's edges, at UI scale 1

    void LateUpdate() override;
};

}  // namespace GameView
