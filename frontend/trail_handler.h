#pragma once

#include "platform/ref.h"
#include "platform/render.h"
#include "platform/scene.h"

// Keeps a reused object's trail from drawing a streak from where it was
// before: the trail is cleared each time the object is enabled, and never
// destroys its object when it fades.
class TrailHandler : public Component {
public:
    Ref<TrailRenderer> trail;

    void Awake() override;
    void OnEnable() override;
};
