/*
 * Builds a circle from the capsule's radius once at Start, then each frame moves it to the
 * capsule's centre and colours it from the targeter's countdown. The clone is no child of this
 * object, so Update must carry it along and OnDestroy must remove it. When Start finds a part
 * missing, areaTransform stays empty and both do nothing.
 */
#include "ship/target_area_visualizer.h"

#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brinora {

namespace {

// Does not clamp t; Update does that before the call.
Color Lerp(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace

void TargetAreaVisualizer::Start() {
    targeter = GetComponent<Targeter>();
    auto* capsule = GetComponent<CapsuleCollider>();
    GameObject* area = Resources::Load("TargetArea");
    if (!targeter || !capsule || !area) {
        Log::Error("The range circle of \"", name(),
                   "\" needs a Targeter and a CapsuleCollider on its object and the \"TargetArea\" "
                   "template.");
        return;
    }
    GameObject& clone = Instantiate(*area);
    areaTransform = clone.transform();
    line = clone.GetComponentInChildren<LineRenderer>();
    offset.x = capsule->center().x;
    offset.z = capsule->center().z;
    if (!line) return;

    // The circle lies in the line's own space, its first point on the forward axis.
    const float radius = capsule->radius();
    // Only the count uses whole metres: a radius of 10.7 at detail 4 gives 40 points, still set
    // 10.7 out.
    const int points = circleDetail * static_cast<int>(radius);
    line->useWorldSpace = false;
    line->SetPositionCount(points);
    for (int k = 0; k < points; ++k) {
        const float angle =
            static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(points);
        line->SetPosition(k, {std::sin(angle) * radius, 0.0f, std::cos(angle) * radius});
    }
}

void TargetAreaVisualizer::Update() {
    if (!areaTransform || !targeter) return;
    areaTransform->SetPosition(transform().TransformPoint(offset));
    if (!line) return;
    // The timer counts down, so this is the share still left: 1.5 of 2 seconds gives 0.75, three
    // quarters of the way to noTargetColor.
    const float progress = targeter->TrgtAcquireTime != 0.0f
                               ? targeter->acquireTimer / targeter->TrgtAcquireTime
                               : 0.0f;
    const Color color = Lerp(gotTargetColor, noTargetColor, std::clamp(progress, 0.0f, 1.0f));
    line->startColor = color;
    line->endColor = color;
}

void TargetAreaVisualizer::OnDestroy() {
    if (areaTransform) Destroy(areaTransform->gameObject());
}

}  // namespace Brinora
