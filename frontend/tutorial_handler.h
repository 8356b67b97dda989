#pragma once

#include "frontend/tutorial.h"
#include "platform/scene.h"

#include <vector>

class Land;

// Starts the management map's tutorials by itself as the map opens: the
// first on a fresh game, the second once the first is done, while no
// operation of the player runs in tutorialLand (the second tutorial starts
// one there). It decides before its first frame; when the map opened a
// message on this load, the chosen tutorial waits until that is closed.
class TutorialHandler : public Component {
public:
    // The first two are used, in this order.
    std::vector<Ref<Tutorial>> tutorials;
    Ref<Land> tutorialLand;

    void Start() override;

private:
    Tutorial* Choose() const;
    Routine StartWhenMessageCloses(Ref<Tutorial> tutorial);
};
