#pragma once

#include "platform/component.h"
#include "platform/missing_wiring.h"
#include "platform/ref.h"

class Transform;
class UIPosIndicator;

// The box round a targeter's lock, for the Targeter on its own object: the
// box is made once from the marker layer, shown on each lock over the locked
// object and hidden on each loss. The box only deactivates when its target
// goes, so the next lock shows it again.
class TargetHUD : public Component {
public:
    Ref<UIPosIndicator> hudOB;  // the lock box; absent without a marker layer

    void FoundTarget(Transform& found);
    void LostTarget();

    void Start() override;

private:
    MissingWiring missing_;
};
