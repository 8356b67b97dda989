#include "platform/render.h"
#include "platform/transform.h"

#include <cmath>
#include <numbers>

// Two crossing sine swells: a long one and a shorter, slower one at an angle,
// so the sea never looks like a single ripple. Their weights add up to 1, so
// the surface never leaves rest ± swellAmplitude. The water vertex shader in
// engine/desktop/gl_water.cpp draws the same sum; change both together.
float WaterSurface::HeightAt(float x, float z, float time) const {
    const float rest = transform().position().y;
    if (!(swellWavelength > 0.0f)) return rest;
    const float k = 2.0f * std::numbers::pi_v<float> / swellWavelength;
    // Normalised (1, 0.35) and (-0.4, 1).
    const float along1 = x * 0.9438f + z * 0.3303f;
    const float along2 = x * -0.3714f + z * 0.9285f;
    // The short swell is 1.9 times as dense and, like real deep-water waves,
    // slower by the square root of that.
    const float wave1 = std::sin(k * (along1 - swellSpeed * time));
    const float wave2 = std::sin(1.9f * k * (along2 - 0.7255f * swellSpeed * time));
    return rest + swellAmplitude * (0.65f * wave1 + 0.35f * wave2);
}
