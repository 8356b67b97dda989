/*
 * Turns a collider's dimensions and its object's scale into a Bullet shape. MakeShape sends meshes
 * down a path that copies their data into the collider's state, and passes the other kinds to
 * MakePrimitiveShape, which needs nothing but its arguments. Scales count by magnitude for
 * primitives, so mirrored objects work, and tiny dimensions are raised to a minimum.
 */
#include "engine/physics/physics_shapes.h"

#include "engine/physics/physics_convert.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this a dimension is taken as this: Bullet needs a little volume.
constexpr float kMinExtent = 1e-3f;

float Largest(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

std::unique_ptr<btCollisionShape> MakeCapsule(const CapsuleCollider& capsule, Vector3 scale) {
    const float axisScales[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const int axis = static_cast<int>(capsule.direction());
    // The two axes across the capsule, wrapping round: for axis 1 they are 2 and 0. The larger
    // scale wins because the cross-section must stay round. With radius 0.5, height 2 and scale
    // (1, 3, 2) along Y, the radius is 1 and the straight part 2 × 3 - 2 = 4.
    const float radialScale = Largest(axisScales[(axis + 1) % 3], axisScales[(axis + 2) % 3]);
    const float radius = std::max(kMinExtent, capsule.radius() * radialScale);
    // Bullet measures the straight part only; ours is the overall length.
    const float straight = std::max(0.0f, capsule.height() * axisScales[axis] - 2.0f * radius);
    switch (capsule.direction()) {
        case CapsuleCollider::Axis::X:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case CapsuleCollider::Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        case CapsuleCollider::Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, straight);
}

std::unique_ptr<btCollisionShape> MakeMesh(const MeshCollider& collider, Vector3 scale,
                                           detail::ColliderState& state) {
    const CollisionMesh* mesh = collider.mesh().get();
    const int vertexCount = mesh ? static_cast<int>(mesh->vertices.size()) : 0;
    // Bullet does not check indices, so a bad one would make it read outside the vertex array. The
    // null test comes first because the rest reads the mesh.
    const bool wellFormed =
        mesh && !mesh->triangles.empty() && mesh->triangles.size() % 3 == 0 &&
        std::all_of(mesh->triangles.begin(), mesh->triangles.end(),
                    [&](int index) { return index >= 0 && index < vertexCount; });
    if (!wellFormed) {
        Log::Error("The MeshCollider on \"", collider.name(),
                   "\" has no usable triangles (three valid vertex indices each); it is left out.");
        return nullptr;
    }
    state.meshVertices.clear();
    for (const Vector3& vertex : mesh->vertices) {
        // The centre offset is part of the collider's pose, not of the vertices.
        const Vector3 scaled = Vector3::Scale(vertex, scale);
        state.meshVertices.insert(state.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    state.meshIndices = mesh->triangles;
    // The Bullet array keeps pointers into these vectors instead of copying them. Both must be
    // complete by now and must not be resized while the shape lives.
    state.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(state.meshIndices.size() / 3), state.meshIndices.data(),
        3 * static_cast<int>(sizeof(int)), vertexCount, state.meshVertices.data(),
        3 * static_cast<int>(sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(state.meshArray.get(), true);
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, Vector3 scale,
                                            detail::ColliderState& state) {
    if (collider.shape() == Collider::Shape::Mesh)
        return MakeMesh(static_cast<const MeshCollider&>(collider), scale, state);
    return MakePrimitiveShape(collider, scale);
}

std::unique_ptr<btCollisionShape> MakePrimitiveShape(const Collider& collider, Vector3 scale) {
    switch (collider.shape()) {
        case Collider::Shape::Box: {
            const Vector3 size =
                Vector3::Scale(static_cast<const BoxCollider&>(collider).size(), scale);
            // Bullet takes half sizes: a scaled size of (2, 0, 4) becomes (1, 0.001, 2).
            const btVector3 half(std::max(kMinExtent, std::fabs(size.x) * 0.5f),
                                 std::max(kMinExtent, std::fabs(size.y) * 0.5f),
                                 std::max(kMinExtent, std::fabs(size.z) * 0.5f));
            auto box = std::make_unique<btBoxShape>(half);
            // Bullet's margin sits inside the box; keep it from swallowing thin boxes.
            box->setMargin(std::min(box->getMargin(), half[half.minAxis()] * 0.5f));
            return box;
        }
        case Collider::Shape::Sphere: {
            // A sphere cannot be stretched, so the largest scale applies all round: radius 0.5 at
            // scale (1, -3, 2) gives 1.5.
            const float largest = std::max(Largest(scale.x, scale.y), std::fabs(scale.z));
            const float radius = static_cast<const SphereCollider&>(collider).radius() * largest;
            return std::make_unique<btSphereShape>(std::max(kMinExtent, radius));
        }
        case Collider::Shape::Capsule:
            return MakeCapsule(static_cast<const CapsuleCollider&>(collider), scale);
        case Collider::Shape::Mesh:
            break;
    }
    return nullptr;
}
