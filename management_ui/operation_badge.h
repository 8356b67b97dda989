#pragma once

#include "management/land.h"
#include "platform/scene.h"
#include "platform/ui.h"

// A land's badge on the map, so the player sees without selecting it which
// lands are busy and which have finished: the time left while an operation
// runs, then a tick once it has ended, until the land is selected. An
// operation stopped from the panel (the land is selected then) earns no tick.
class OperationBadge : public Component {
public:
    Ref<Land> land;
    Ref<GameObject> busy;  // shown while an operation runs
    Ref<Text> busyTime;    // its time left
    Ref<GameObject> done;  // shown once it ended, until the land is selected

    void Start() override;
    void Update() override;

private:
    bool wasRunning_ = false;
};
