#pragma once

#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/ui.h"

// Draws the opening's fade: the curtain image's alpha follows the fade
// animator's state (dark at the start and between statements, clear while
// one stands).
class FadeCurtain : public Component {
public:
    Ref<Animator> fade;
    Ref<Image> curtain;

    void LateUpdate() override;
};
