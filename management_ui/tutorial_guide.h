#pragma once

#include "frontend/tutorial.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <vector>

namespace GameView {

// Points the map's tutorial at what each step talks about, and lets a step
// that asks the player to do something advance when it is done. A step's cue
// frames its target (a panel, the rival's meter, an ocean) while the step is
// on screen; a step that waits for an action moves on by itself once the
// player has taken it, and its Next button still works for a player who
// would rather read on.
class TutorialGuide : public Component {
public:
    // What a step waits for, besides its Next button.
    enum class Awaits { Nothing, LandSelected, AmbassadorHired, OperationStarted, ShipBought };
    struct Cue {
        Ref<GameObject> highlight;  // shown while the step is current; may be absent
        Awaits awaits = Awaits::Nothing;
    };

    Ref<Tutorial> tutorial;
    // One per step, in the tutorial's order.
    std::vector<Cue> cues;

    void Update() override;

private:
    // What the step awaits has happened since the step came on screen.
    bool Done(Awaits awaits) const;
    void StepShown();

    int shownStep_ = -1;
    // The step has been moved on from; the tutorial takes a frame to show the next.
    bool advanced_ = false;
    // Counted when the step came on screen, so only what the player does from then counts.
    int ambassadorsThen_ = 0;
    int operationsThen_ = 0;
    int shipsThen_ = 0;
};

// Keeps a frame over a target's rectangle, whatever moves or resizes it, so
// a highlight needs no place in the target's own (often rebuilt) children.
class HighlightFrame : public Component {
public:
    Ref<RectTransform> target;
    float margin = 6.0f;  // pixels at UI scale 1 around the target

    void LateUpdate() override;
};

}  // namespace GameView
