#pragma once

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <vector>

// Picks the flag the language scene waves: one of flagTexs, at random, for
// every image that shows the flag. Our flags are flat colours on generated
// art, so choosing one is recolouring the images that share it.
class FlagChooser : public Component {
public:
    // The images that share the flag's look.
    std::vector<Ref<Image>> flagMat;
    // The flags to choose from; empty leaves the images as they are.
    std::vector<Color> flagTexs;

    void Start() override;
};
