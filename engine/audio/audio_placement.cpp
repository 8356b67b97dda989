// Where a sound is heard from: distance attenuation and stereo pan from the
// main camera, the player's ears.
#include "engine/audio/audio_backend.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

AudioPlacement PlaceSound(Vector3 position, float spatialBlend, float maxDistance) {
    const float blend = std::isnan(spatialBlend) ? 0.0f : std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend <= 0.0f) return {};
    const Camera* listener = Camera::main();
    if (!listener) return {};
    const Transform& ears = listener->transform();
    const Vector3 offset = ears.rotation().inverse() * (position - ears.position());
    const float distance = offset.magnitude();
    // A sound at the ears, or a range of nothing, has no side and no fade to
    // measure: at the ears it is full, past a zero range silent.
    const float reach = maxDistance > 0.0f ? std::clamp(1.0f - distance / maxDistance, 0.0f, 1.0f)
                                           : (distance > 0.0f ? 0.0f : 1.0f);
    const float side = distance > 1e-4f ? offset.x / distance : 0.0f;
    return {1.0f - blend + blend * reach, blend * side};
}
