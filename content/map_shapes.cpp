/*
 * Holds one hand-placed polygon per land and hands them out whole or by sprite name. A single
 * table pairs each name with a span over one of the point arrays; All returns the table itself and
 * Outline searches it. The arrays and the table are constants with static storage, so the views
 * handed out stay valid for the whole run and nothing is copied.
 */
#include "content/map_shapes.h"

#include <array>

namespace MapShapes {

namespace {

// Coarse continents: a dozen points each is enough to tell them apart at a
// glance on a phone, and keeps the shapes flat and readable.
constexpr Vector2 kNorthAmerica[] = {
    {0.02f, 0.80f}, {0.05f, 0.65f}, {0.15f, 0.55f}, {0.25f, 0.35f}, {0.38f, 0.20f}, {0.45f, 0.05f},
    {0.55f, 0.02f}, {0.62f, 0.15f}, {0.70f, 0.30f}, {0.80f, 0.40f}, {0.88f, 0.55f}, {0.98f, 0.70f},
    {0.92f, 0.85f}, {0.75f, 0.95f}, {0.55f, 1.00f}, {0.30f, 0.98f}, {0.10f, 0.92f},
};
constexpr Vector2 kSouthAmerica[] = {
    {0.35f, 1.00f}, {0.15f, 0.95f}, {0.05f, 0.80f}, {0.15f, 0.60f}, {0.30f, 0.35f},
    {0.38f, 0.10f}, {0.45f, 0.00f}, {0.55f, 0.12f}, {0.70f, 0.30f}, {0.85f, 0.45f},
    {1.00f, 0.65f}, {0.95f, 0.80f}, {0.70f, 0.95f},
};
// The first point is not repeated at the end, so the closing edge runs from {0.20, 0.55} back to
// {0.05, 0.30}. The outline dents inward at that last point, so a fill must not assume a convex
// shape.
constexpr Vector2 kEurope[] = {
    {0.05f, 0.30f}, {0.15f, 0.05f}, {0.35f, 0.10f}, {0.55f, 0.00f}, {0.80f, 0.05f}, {0.95f, 0.30f},
    {1.00f, 0.60f}, {0.85f, 0.90f}, {0.60f, 1.00f}, {0.35f, 0.95f}, {0.15f, 0.75f}, {0.20f, 0.55f},
};
constexpr Vector2 kAfrica[] = {
    {0.05f, 0.85f}, {0.00f, 0.70f}, {0.15f, 0.55f}, {0.35f, 0.40f}, {0.40f, 0.10f},
    {0.50f, 0.00f}, {0.65f, 0.10f}, {0.80f, 0.35f}, {0.90f, 0.55f}, {1.00f, 0.70f},
    {0.80f, 0.90f}, {0.60f, 1.00f}, {0.25f, 1.00f},
};
constexpr Vector2 kNorthAsia[] = {
    {0.00f, 0.30f}, {0.15f, 0.00f}, {0.35f, 0.05f}, {0.60f, 0.00f}, {0.85f, 0.20f}, {0.95f, 0.45f},
    {1.00f, 0.80f}, {0.80f, 0.95f}, {0.55f, 1.00f}, {0.30f, 0.90f}, {0.10f, 0.70f},
};
constexpr Vector2 kSouthAsia[] = {
    {0.00f, 0.85f}, {0.10f, 0.55f}, {0.30f, 0.45f}, {0.40f, 0.15f}, {0.50f, 0.00f}, {0.60f, 0.10f},
    {0.75f, 0.40f}, {0.95f, 0.55f}, {1.00f, 0.80f}, {0.70f, 1.00f}, {0.30f, 1.00f},
};
constexpr Vector2 kEastAsia[] = {
    {0.00f, 0.60f}, {0.15f, 0.20f}, {0.35f, 0.00f}, {0.55f, 0.05f}, {0.70f, 0.30f},
    {0.90f, 0.45f}, {1.00f, 0.70f}, {0.80f, 0.90f}, {0.50f, 1.00f}, {0.15f, 0.95f},
};
constexpr Vector2 kOceania[] = {
    {0.05f, 0.55f}, {0.00f, 0.35f}, {0.10f, 0.20f}, {0.35f, 0.10f}, {0.60f, 0.00f}, {0.85f, 0.10f},
    {1.00f, 0.30f}, {0.95f, 0.60f}, {0.75f, 0.80f}, {0.60f, 1.00f}, {0.45f, 0.85f}, {0.20f, 0.80f},
};
// The array takes its size from the list, so a new land needs only its points above and a line
// here. Spans refer to the named arrays and must not be given a temporary list.
constexpr std::array kShapes{
    Shape{"map/north_america", kNorthAmerica},
    Shape{"map/south_america", kSouthAmerica},
    Shape{"map/europe", kEurope},
    Shape{"map/africa", kAfrica},
    Shape{"map/north_asia", kNorthAsia},
    Shape{"map/south_asia", kSouthAsia},
    Shape{"map/east_asia", kEastAsia},
    Shape{"map/oceania", kOceania},
};

}  // namespace

std::span<const Shape> All() { return kShapes; }

// Compares whole names, case included: "map/europe" matches the third entry and gives its 12
// points, while "europe" gives an empty span.
std::span<const Vector2> Outline(std::string_view sprite) {
    for (const Shape& shape : kShapes) {
        if (shape.sprite == sprite) return shape.outline;
    }
    return {};
}

}  // namespace MapShapes
