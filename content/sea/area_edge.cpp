#include "content/sea/area_edge.h"

#include "content/sea/model_parts.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace ModelParts;

// Just over the highest crest, so the swell never hides a stretch of it.
constexpr float kBorderHeight = 0.45f;
// Some 7 px wide from the game camera at 720p: a border, not a wall.
constexpr float kBorderWidth = 0.8f;
// Signal amber: apart from the player's teal, the rival's rust, the whales'
// grey and the healers' rings, under every kind of colour blindness.
constexpr Color kBorder{1.0f, 0.78f, 0.12f, 0.85f};
constexpr Color kBuoy{1.0f, 0.74f, 0.10f, 1.0f};
constexpr Color kBuoyBand{0.12f, 0.12f, 0.14f, 1.0f};
// A buoy each 25 m: a handful always in the game camera's view of the edge.
constexpr float kBuoySpacing = 25.0f;
// The border turns its width to the eye at each of its points: points this
// close keep it flat to the camera all along, far and near.
constexpr float kBorderStep = 4.0f;

void Buoy(GameObject& edge, int index, Vector3 at) {
    GameObject& buoy = Child("Buoy " + std::to_string(index), edge, at);
    Shape("Float", buoy, PrimitiveMesh::Cylinder, {0.0f, 0.3f, 0.0f}, {1.9f, 0.9f, 1.9f}, kBuoy);
    Shape("Band", buoy, PrimitiveMesh::Cylinder, {0.0f, 1.25f, 0.0f}, {1.4f, 0.16f, 1.4f},
          kBuoyBand);
    Shape("Top", buoy, PrimitiveMesh::Sphere, {0.0f, 1.9f, 0.0f}, {1.1f, 1.1f, 1.1f}, kBuoy);
}

}  // namespace

void BuildAreaEdge(GameObject& area, float size) {
    GameObject& edge = Child("AreaEdge", area);
    const float half = size * 0.5f;
    auto& border = edge.AddComponent<LineRenderer>();
    border.useWorldSpace = false;
    border.loop = true;
    border.startWidth = border.endWidth = kBorderWidth;
    border.startColor = border.endColor = kBorder;
    const Vector3 corners[] = {{-half, kBorderHeight, -half},
                               {half, kBorderHeight, -half},
                               {half, kBorderHeight, half},
                               {-half, kBorderHeight, half}};
    const auto along = [&](int side, float t, float height) {
        const Vector3 from = corners[side];
        const Vector3 to = corners[(side + 1) % 4];
        return Vector3{from.x + (to.x - from.x) * t, height, from.z + (to.z - from.z) * t};
    };
    const auto steps = [size](float spacing) {
        return std::max(1, static_cast<int>(std::round(size / spacing)));
    };
    // Round the square from its south-west corner, one side after another.
    const int points = steps(kBorderStep);
    border.SetPositionCount(4 * points);
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < points; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(points);
            border.SetPosition(side * points + i, along(side, t, kBorderHeight));
        }
    }
    const int buoys = steps(kBuoySpacing);
    int index = 1;
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < buoys; ++i)
            Buoy(edge, index++,
                 along(side, static_cast<float>(i) / static_cast<float>(buoys), 0.0f));
    }
}
