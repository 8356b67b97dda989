#pragma once

#include "platform/component.h"

// Shrinks a panel, uniformly, just enough to fit inside its parent with a
// margin, and never grows it. Screens are authored for 1280x720; in a small or
// narrow window the UI scale stops at a readable floor, so a tall panel (the
// settings' rows and key list) would otherwise run off the top and bottom,
// taking its title and its Close button with it. Checked every frame, since the
// window may be resized while the panel shows.
class FitOnScreen : public Component {
public:
    float margin = 8.0f;  // layout units kept free on every side

    void LateUpdate() override;
};
