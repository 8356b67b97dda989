#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "ship/targeter.h"

class LineRenderer;
class Transform;

namespace Brinora {

// Draws the range of the Targeter on its object as a circle on the water, the
// size of the targeter's capsule, whose colour shows the lock-on progress:
// `noTargetColor` before a countdown has progressed, fading to
// `gotTargetColor` as it runs out, which it keeps while locked. The circle is
// a clone of the "TargetArea" template at the scene root, following this
// object; it goes when the visualizer goes.
class TargetAreaVisualizer : public Component {
public:
    Vector3 offset;  // in this object's space; x and z come from the capsule's centre
    Color noTargetColor = Color::red();
    Color gotTargetColor = Color::green();
    int circleDetail = 4;  // points per metre of radius
    Ref<Transform> areaTransform;
    Ref<Targeter> targeter;
    Ref<LineRenderer> line;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Brinora
