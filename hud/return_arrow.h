#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/missing_wiring.h"
#include "platform/ref.h"

class Transform;

namespace GameView {

// The out-of-area warning's arrow: turned each frame to point, as the screen
// shows it, from the player's ship toward the middle of the mission area, the
// shortest way back into a square round it.
class ReturnArrow : public Component {
public:
    Ref<Transform> ship;  // the player's ship

    void LateUpdate() override;

    // The turn about the screen's z, in degrees counter-clockwise, that takes
    // an arrow drawn pointing up to point along `screenDirection` (y up).
    static float DegreesToward(Vector2 screenDirection);

private:
    MissingWiring missing_;
};

}  // namespace GameView
