#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

#include <vector>

namespace Brinora {

class WhaleBehaviour;

// A pod: one healthy leader swims the loop of waypoints, the others keep
// station at their own offsets in the leader's frame. A leader that is hurt,
// or a whale that loses its reference object (its leader destroyed), makes
// the pod choose again: the last healthy whale of the list leads.
class WhaleGroup : public Component {
public:
    std::vector<Ref<WhaleBehaviour>> whales;
    Ref<Transform> WayPointParent;  // the route: this object, then its tree depth first
    std::vector<Ref<Transform>> waypoints;
    int currLeader = 0;  // index into whales
    int currWP = 0;      // index into waypoints

    void ChooseNewLeader();
    void ChooseNewLeaderAdapter(int damgAmt);
    void MoveToNextWP();

    void Start() override;
};

}  // namespace Brinora
