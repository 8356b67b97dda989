#include "engine/render/mesh_primitives.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Around the y axis for the round meshes: a multiple of four puts corners on
// the x and z axes, so the silhouettes reach their documented extents exactly.
constexpr int kRoundSegments = 12;
constexpr int kSphereRings = 8;      // pole to pole
constexpr int kCapsuleCapRings = 4;  // pole to equator, each end

// Collects triangles of a solid that is convex (or, for the plane, flat), so
// each face can be wound from a point inside rather than by hand.
class SolidBuilder {
public:
    SolidBuilder(std::vector<MeshVertex>& out, Vector3 inside) : out_(out), inside_(inside) {}

    void Triangle(Vector3 a, Vector3 b, Vector3 c) {
        Vector3 normal = Vector3::Cross(b - a, c - a);
        // Collapsed corners at poles and the bow close the solid without a face.
        if (normal.sqrMagnitude() < 1e-12f) return;
        if (Vector3::Dot(normal, (a + b + c) / 3.0f - inside_) < 0.0f) {
            std::swap(b, c);
            normal = -normal;
        }
        normal = normal.normalized();
        out_.push_back({a, normal});
        out_.push_back({b, normal});
        out_.push_back({c, normal});
    }

    // Corners in order around the quad. A quad that is not flat is split along
    // the diagonal that keeps it bulging outwards, so the solid stays convex.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        Vector3 normal = Vector3::Cross(b - a, c - a);
        if (Vector3::Dot(normal, (a + b + c) / 3.0f - inside_) < 0.0f) normal = -normal;
        if (normal.sqrMagnitude() > 1e-12f && Vector3::Dot(normal, d - a) > 1e-6f) {
            Triangle(a, b, d);
            Triangle(b, c, d);
        } else {
            Triangle(a, b, c);
            Triangle(a, c, d);
        }
    }

    // A convex outline, filled as a fan from its centre.
    void Polygon(std::span<const Vector3> outline) {
        Vector3 centre;
        for (Vector3 point : outline) centre += point;
        centre = centre / static_cast<float>(outline.size());
        for (std::size_t i = 0; i < outline.size(); ++i) {
            Triangle(centre, outline[i], outline[(i + 1) % outline.size()]);
        }
    }

private:
    std::vector<MeshVertex>& out_;
    Vector3 inside_;
};

// A point of a profile turned around the y axis: its height and its distance from the axis.
struct ProfilePoint {
    float y;
    float radius;
};

// Turns a profile (bottom to top) around the y axis, one band of quads between
// each pair of neighbouring points.
void Revolve(std::span<const ProfilePoint> profile, std::vector<MeshVertex>& out) {
    SolidBuilder solid(out, Vector3::zero());
    const auto at = [](ProfilePoint point, int segment) {
        const float angle = 2.0f * kPi * static_cast<float>(segment % kRoundSegments) /
                            static_cast<float>(kRoundSegments);
        return Vector3{point.radius * std::cos(angle), point.y, point.radius * std::sin(angle)};
    };
    for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (int segment = 0; segment < kRoundSegments; ++segment) {
            solid.Quad(at(profile[ring], segment), at(profile[ring], segment + 1),
                       at(profile[ring + 1], segment + 1), at(profile[ring + 1], segment));
        }
    }
}

// Quarter circles of radius 0.5 from `fromDegrees` to `toDegrees` of latitude,
// centred `centreY` up the axis.
void AddArc(float centreY, float fromDegrees, float toDegrees, int steps,
            std::vector<ProfilePoint>& profile) {
    for (int i = 0; i <= steps; ++i) {
        const float degrees = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) /
                                                static_cast<float>(steps);
        const float radians = degrees * kPi / 180.0f;
        profile.push_back({centreY + 0.5f * std::sin(radians), 0.5f * std::cos(radians)});
    }
}

void BuildBox(std::vector<MeshVertex>& out) {
    SolidBuilder solid(out, Vector3::zero());
    constexpr float h = 0.5f;
    // Each face: the axis it faces along and two axes spanning it.
    const std::array<std::array<Vector3, 3>, 3> faces{{
        {Vector3::right(), Vector3::up(), Vector3::forward()},
        {Vector3::up(), Vector3::forward(), Vector3::right()},
        {Vector3::forward(), Vector3::right(), Vector3::up()},
    }};
    for (const auto& [normal, u, v] : faces) {
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 centre = normal * (side * h);
            solid.Quad(centre - u * h - v * h, centre + u * h - v * h, centre + u * h + v * h,
                       centre - u * h + v * h);
        }
    }
}

void BuildSphere(std::vector<MeshVertex>& out) {
    std::vector<ProfilePoint> profile;
    AddArc(0.0f, -90.0f, 90.0f, kSphereRings, profile);
    Revolve(profile, out);
}

void BuildCapsule(std::vector<MeshVertex>& out) {
    // Two half spheres on a 1 m straight middle: 2 m from end to end.
    std::vector<ProfilePoint> profile;
    AddArc(-0.5f, -90.0f, 0.0f, kCapsuleCapRings, profile);
    AddArc(0.5f, 0.0f, 90.0f, kCapsuleCapRings, profile);
    Revolve(profile, out);
}

void BuildCylinder(std::vector<MeshVertex>& out) {
    const std::array<ProfilePoint, 4> profile{
        {{-1.0f, 0.0f}, {-1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.0f}}};
    Revolve(profile, out);
}

// Cross-sections from the transom to the bow, each from the port deck edge
// round the bottom to the starboard one; x is mirrored for port. The bilge
// (chine) sits between deck and keel, giving the hull its V. The bow section
// closes on the centre line, its points raked back from the stem head. The
// sections must keep the solid convex, since its faces are wound from its centre.
struct HullSection {
    float z;         // metres along the hull, bow at +1
    float deckHalf;  // half the deck's width; the deck is flat at y = 0.25
    Vector3 chine;   // starboard bilge corner (x >= 0)
    Vector3 keel;    // on the centre line
};
constexpr float kDeckY = 0.25f;
constexpr std::array<HullSection, 4> kHullSections{{
    {-1.00f, 0.42f, {0.40f, -0.05f, -1.00f}, {0.0f, -0.18f, -1.00f}},  // transom, raised
    {-0.50f, 0.50f, {0.46f, -0.12f, -0.50f}, {0.0f, -0.25f, -0.50f}},
    {0.30f, 0.50f, {0.44f, -0.12f, 0.30f}, {0.0f, -0.25f, 0.30f}},
    {1.00f, 0.00f, {0.00f, 0.08f, 0.96f}, {0.0f, -0.10f, 0.90f}},  // the stem
}};

std::array<Vector3, 5> SectionPoints(const HullSection& section) {
    const Vector3 port{-section.chine.x, section.chine.y, section.chine.z};
    return {Vector3{-section.deckHalf, kDeckY, section.z}, port, section.keel, section.chine,
            Vector3{section.deckHalf, kDeckY, section.z}};
}

void BuildHull(std::vector<MeshVertex>& out) {
    SolidBuilder solid(out, Vector3::zero());
    for (std::size_t i = 0; i + 1 < kHullSections.size(); ++i) {
        const auto aft = SectionPoints(kHullSections[i]);
        const auto fore = SectionPoints(kHullSections[i + 1]);
        for (std::size_t j = 0; j + 1 < aft.size(); ++j) {
            solid.Quad(aft[j], aft[j + 1], fore[j + 1], fore[j]);
        }
    }
    // Deck: the starboard edge forward, then the port edge aft.
    std::vector<Vector3> deck;
    deck.reserve(2 * kHullSections.size());
    for (const HullSection& section : kHullSections) {
        deck.push_back({section.deckHalf, kDeckY, section.z});
    }
    for (auto section = kHullSections.rbegin(); section != kHullSections.rend(); ++section) {
        deck.push_back({-section->deckHalf, kDeckY, section->z});
    }
    solid.Polygon(deck);
    solid.Polygon(SectionPoints(kHullSections.front()));
}

void BuildPlane(std::vector<MeshVertex>& out) {
    SolidBuilder solid(out, Vector3{0.0f, -1.0f, 0.0f});
    constexpr float h = 5.0f;
    solid.Quad({-h, 0.0f, -h}, {h, 0.0f, -h}, {h, 0.0f, h}, {-h, 0.0f, h});
}

}  // namespace

namespace MeshPrimitives {

std::vector<MeshVertex> Build(PrimitiveMesh mesh) {
    std::vector<MeshVertex> vertices;
    switch (mesh) {
        case PrimitiveMesh::Box:
            BuildBox(vertices);
            break;
        case PrimitiveMesh::Sphere:
            BuildSphere(vertices);
            break;
        case PrimitiveMesh::Capsule:
            BuildCapsule(vertices);
            break;
        case PrimitiveMesh::Cylinder:
            BuildCylinder(vertices);
            break;
        case PrimitiveMesh::Hull:
            BuildHull(vertices);
            break;
        case PrimitiveMesh::Plane:
            BuildPlane(vertices);
            break;
    }
    return vertices;
}

}  // namespace MeshPrimitives
