#pragma once

#include "platform/component.h"
#include "platform/missing_wiring.h"

namespace Brinora {

// Adds a destroyed vessel's worth to the mission's damage score.
//
// It subscribes to its vessel's death as the vessel wakes, before any of the
// vessel's behaviours start and add their own listeners: the whaler whose
// destruction wins the mission must have its score counted before the win
// shows and books the result.
class DeathScore : public Component {
public:
    int score = 0;  // what this vessel's loss costs the whaling company

    void Awake() override;
    void AddScore();

private:
    MissingWiring missing_;
};

}  // namespace Brinora
