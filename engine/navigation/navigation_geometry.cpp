/*
 * Appends the colliders of one source to a shared NavGeometry and returns the ground rectangle
 * they cover. AppendSource drives it: AddCollider writes world-space vertices and triangles for
 * each shape, then the area and cut lists are extended by the same number of triangles. Boxes and
 * meshes pass through the transform as they are, while spheres and capsules become twelve-sided
 * bodies built by AddRound. Indices count from the start of the shared geometry, so successive
 * sources can be appended without renumbering.
 */
#include "engine/navigation/navigation_geometry.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/transform.h"

#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// The first point sets both ends of each range, so the initial limits never count. Adding (3, 5)
// and then (1, 7) gives x 1 to 3 and z 5 to 7.
void NavArea::Add(float x, float z) {
    if (empty) {
        minX = maxX = x;
        minZ = maxZ = z;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minZ = std::min(minZ, z);
    maxZ = std::max(maxZ, z);
}

// Two opposite corners suffice to cover a rectangle. An empty one is skipped, as its limits are no
// real points.
void NavArea::Add(const NavArea& other) {
    if (other.empty) return;
    Add(other.minX, other.minZ);
    Add(other.maxX, other.maxZ);
}

// Areas that merely touch count as overlapping, for example x ranges 0 to 5 and 5 to 9. An empty
// area overlaps nothing.
bool NavArea::Overlaps(const NavArea& other) const {
    return !empty && !other.empty && minX <= other.maxX && other.minX <= maxX &&
           minZ <= other.maxZ && other.minZ <= maxZ;
}

namespace {

// Sides of the polygon that stands for a circle, and bands from pole to pole
// of a sphere: enough for a buoy or a rock to keep its round footprint.
constexpr int kRoundSegments = 12;
// Splits the 90 degrees from pole to equator into steps of 30.
constexpr std::size_t kHalfBands = 3;

int AddVertex(NavGeometry& geometry, Vector3 v) {
    geometry.vertices.insert(geometry.vertices.end(), {v.x, v.y, v.z});
    return static_cast<int>(geometry.vertices.size() / 3) - 1;
}

Vector3 VertexAt(const NavGeometry& geometry, int index) {
    const auto at = static_cast<std::size_t>(index) * 3;
    return {geometry.vertices[at], geometry.vertices[at + 1], geometry.vertices[at + 2]};
}

// Adds a triangle of a closed shape wound to face away from `middle`, so its
// top faces count as facing up whatever the signs of the object's scale.
void AddOutward(NavGeometry& geometry, int a, int b, int c, Vector3 middle) {
    // Corners are looked up by index, so they must be in the geometry already. `middle` has to lie
    // inside the shape, or the test below picks the wrong side.
    const Vector3 pa = VertexAt(geometry, a), pb = VertexAt(geometry, b),
                  pc = VertexAt(geometry, c);
    const Vector3 normal = Vector3::Cross(pb - pa, pc - pa);
    if (Vector3::Dot(normal, (pa + pb + pc) / 3.0f - middle) < 0.0f) std::swap(b, c);
    geometry.triangles.insert(geometry.triangles.end(), {a, b, c});
}

void AddBox(NavGeometry& geometry, const Transform& transform, Vector3 center, Vector3 half) {
    // Corner numbers follow the sign bits in the loop below: bit 0 for x, bit 1 for y, bit 2 for
    // z. Each row goes round its face, so both triangles can share the diagonal from its first to
    // its third corner.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    const int first = static_cast<int>(geometry.vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{center.x + ((i & 1) ? half.x : -half.x),
                            center.y + ((i & 2) ? half.y : -half.y),
                            center.z + ((i & 4) ? half.z : -half.z)};
        AddVertex(geometry, transform.TransformPoint(local));
    }
    const Vector3 middle = transform.TransformPoint(center);
    for (const auto& face : kFaces) {
        AddOutward(geometry, first + face[0], first + face[1], first + face[2], middle);
        AddOutward(geometry, first + face[0], first + face[2], first + face[3], middle);
    }
}

// A sphere (halfLength 0) or a capsule: two half spheres of `radius` whose
// centres lie `halfLength` metres either side of `middle` along `axis`
// (unit). The rings are widened so that their polygons enclose the circles.
void AddRound(NavGeometry& geometry, Vector3 middle, Vector3 axis, float radius, float halfLength) {
    // A helper parallel to the axis would make the cross product zero. Up serves until the axis is
    // within about 26 degrees of vertical, then right takes over.
    const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
    const Vector3 side = Vector3::Cross(axis, helper).normalized();
    const Vector3 other = Vector3::Cross(axis, side);
    // A polygon with its corners on the circle would cut inside it between them. For 12 sides the
    // factor is 1 / cos(15 degrees), about 1.035, which puts the middle of each side on the circle
    // instead.
    const float widened = radius / std::cos(std::numbers::pi_v<float> / kRoundSegments);
    const int top = AddVertex(geometry, middle + axis * (halfLength + widened));
    // Rings from the top: the upper half sphere's, then the lower one's, each
    // half including its equator so the cylinder between them is closed.
    std::array<int, 2 * kHalfBands> rings{};
    for (std::size_t ring = 0; ring < rings.size(); ++ring) {
        const bool upper = ring < kHalfBands;
        // Rings 0 to 2 get steps 1 to 3 (30, 60, 90 degrees from the top) and rings 3 to 5 get
        // steps 3 to 5 (90, 120, 150). For a sphere the two equators coincide and the band between
        // them has no area.
        const std::size_t step = upper ? ring + 1 : ring;  // the equator twice
        const float polar = std::numbers::pi_v<float> * 0.5f * static_cast<float>(step) /
                            static_cast<float>(kHalfBands);
        const Vector3 centre = middle + axis * (upper ? halfLength : -halfLength);
        rings[ring] = static_cast<int>(geometry.vertices.size() / 3);
        for (int s = 0; s < kRoundSegments; ++s) {
            const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) /
                                 static_cast<float>(kRoundSegments);
            const Vector3 out = side * std::cos(around) + other * std::sin(around);
            // Past the equator the cosine turns negative, which places the lower rings below their
            // centre.
            AddVertex(geometry, centre + axis * (widened * std::cos(polar)) +
                                    out * (widened * std::sin(polar)));
        }
    }
    const int bottom = AddVertex(geometry, middle - axis * (halfLength + widened));
    // Each segment closes the top, five bands of two triangles and the bottom: 12 triangles, 144
    // in all over 74 vertices. The modulo joins segment 11 back to 0.
    for (int s = 0; s < kRoundSegments; ++s) {
        const int next = (s + 1) % kRoundSegments;
        AddOutward(geometry, top, rings[0] + s, rings[0] + next, middle);
        for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
            const int a = rings[ring], b = rings[ring + 1];
            AddOutward(geometry, a + s, b + s, b + next, middle);
            AddOutward(geometry, a + s, b + next, a + next, middle);
        }
        AddOutward(geometry, bottom, rings.back() + next, rings.back() + s, middle);
    }
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

void AddCollider(NavGeometry& geometry, const Collider& collider) {
    const Transform& transform = collider.transform();
    // Needed for round shapes only: AddRound takes sizes in world units, whereas boxes and meshes
    // get their scale from TransformPoint.
    const Vector3 scale = transform.lossyScale();
    switch (collider.shape()) {
        case Collider::Shape::Box:
            AddBox(geometry, transform, collider.center(),
                   static_cast<const BoxCollider&>(collider).size() * 0.5f);
            break;
        case Collider::Shape::Sphere: {
            // The largest scale applies in all directions, so the shape stays a sphere: radius 0.5
            // under scale (1, 2, 3) becomes 1.5. Absolute values keep a mirrored object's radius
            // positive.
            const float radius = static_cast<const SphereCollider&>(collider).radius() *
                                 MaxAbs(MaxAbs(scale.x, scale.y), scale.z);
            AddRound(geometry, transform.TransformPoint(collider.center()), Vector3::up(), radius,
                     0.0f);
            break;
        }
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            Vector3 axis;
            float along = 0.0f, across = 0.0f;
            // The scale along the axis stretches the height, and the larger of the other two
            // widens the radius.
            switch (capsule.direction()) {
                case CapsuleCollider::Axis::X:
                    axis = Vector3::right(), along = scale.x, across = MaxAbs(scale.y, scale.z);
                    break;
                case CapsuleCollider::Axis::Y:
                    axis = Vector3::up(), along = scale.y, across = MaxAbs(scale.x, scale.z);
                    break;
                case CapsuleCollider::Axis::Z:
                    axis = Vector3::forward(), along = scale.z, across = MaxAbs(scale.x, scale.y);
                    break;
            }
            const float radius = capsule.radius() * across;
            // The height includes both caps, so it cannot be less than the diameter. Height 2 and
            // radius 0.5 along y under scale (2, 1, 1) give radius 1 and height 2, hence half
            // length 0: a sphere. Without the maximum, the half length passed on could turn
            // negative.
            const float height = std::max(capsule.height() * std::fabs(along), 2.0f * radius);
            // Only the rotation is applied to the axis, since the scale is already in the radius
            // and height.
            AddRound(geometry, transform.TransformPoint(collider.center()),
                     (transform.rotation() * axis).normalized(), radius, height * 0.5f - radius);
            break;
        }
        case Collider::Shape::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider).mesh();
            if (!mesh) break;
            const int first = static_cast<int>(geometry.vertices.size() / 3);
            for (const Vector3& vertex : mesh->vertices)
                AddVertex(geometry, transform.TransformPoint(vertex + collider.center()));
            const int count = static_cast<int>(mesh->vertices.size());
            for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
                const int a = mesh->triangles[i], b = mesh->triangles[i + 1],
                          c = mesh->triangles[i + 2];
                // Skips triangles that refer to vertices the mesh does not have. `first` then
                // shifts the valid ones to where this mesh begins in the shared list.
                if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
                geometry.triangles.insert(geometry.triangles.end(),
                                          {first + a, first + b, first + c});
            }
            break;
        }
    }
}

}  // namespace

NavArea AppendSource(NavGeometry& geometry, const NavMeshSource& source, float walkableSlope) {
    rcContext context(false);
    NavArea covered;
    // Must be read before anything is appended. A source that adds no vertices leaves the geometry
    // empty, so the next one still counts as the first.
    const bool firstSource = geometry.vertices.empty();
    const std::size_t firstVertex = geometry.vertices.size() / 3;
    for (const Collider* collider : source.gameObject().GetComponentsInChildren<Collider>()) {
        if (collider->isTrigger() || !collider->isActiveAndEnabled()) continue;
        const std::size_t firstTriangle = geometry.triangles.size() / 3;
        AddCollider(geometry, *collider);
        const std::size_t added = geometry.triangles.size() / 3 - firstTriangle;
        // Both lists hold one entry per triangle and must grow together, also for colliders that
        // are not walkable. Areas start as null, and a cut of 1 marks the triangles of a
        // non-walkable source.
        geometry.areas.resize(geometry.areas.size() + added, RC_NULL_AREA);
        geometry.cuts.resize(geometry.cuts.size() + added, source.walkable ? 0 : 1);
        if (source.walkable) {
            // Receives all vertices because the indices are global, but only this collider's
            // triangles and areas, so earlier sources keep their marks.
            rcMarkWalkableTriangles(&context, walkableSlope, geometry.vertices.data(),
                                    static_cast<int>(geometry.vertices.size() / 3),
                                    geometry.triangles.data() + firstTriangle * 3,
                                    static_cast<int>(added), geometry.areas.data() + firstTriangle);
        }
    }
    // Covers the new vertices only, so `covered` describes this source while the height range
    // spans all of them.
    for (std::size_t i = firstVertex * 3; i < geometry.vertices.size(); i += 3) {
        const float y = geometry.vertices[i + 1];
        covered.Add(geometry.vertices[i], geometry.vertices[i + 2]);
        // The very first vertex replaces the initial height limits; otherwise ground lying wholly
        // above or below them would stretch the range.
        if (firstSource && i == 0) geometry.minY = geometry.maxY = y;
        geometry.minY = std::min(geometry.minY, y);
        geometry.maxY = std::max(geometry.maxY, y);
    }
    // Has no effect when the source added nothing, and the caller then receives an empty area.
    geometry.area.Add(covered);
    return covered;
}
