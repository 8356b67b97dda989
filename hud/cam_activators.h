#pragma once

#include "platform/component.h"

// Puts its own object in the game view's set of the scene's CameraToggle
// before its first frame, so it shows only in the game view.
class GameCamActivator : public Component {
public:
    void Start() override;
};

// Puts its own object in the observer view's set, so it shows only there.
class ObserverCamActivator : public Component {
public:
    void Start() override;
};

namespace CamViews {
// Registers `owner`'s object with the toggle's game (or observer) set; without
// a toggle in the scene the object stays as it is and one error names it.
void Register(Component& owner, bool gameView);
}  // namespace CamViews
