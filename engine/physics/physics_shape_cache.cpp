/*
 * Hands out Bullet shapes for boxes, spheres and capsules, building one only when no entry has an
 * equal key. Acquire and Release must be paired, since an entry lives as long as its user count is
 * above zero. The cache owns the shapes; callers hold plain pointers.
 */
#include "engine/physics/physics_shape_cache.h"

#include "engine/physics/physics_shapes.h"

#include <algorithm>

ShapeCache::ShapeCache() = default;
ShapeCache::~ShapeCache() = default;

btCollisionShape* ShapeCache::Acquire(const Collider& collider, Vector3 scale) {
    // Size slots a kind does not use stay 0, so they never set two keys apart.
    Key key{collider.shape(), 0, {}, {scale.x, scale.y, scale.z}};
    switch (collider.shape()) {
        case Collider::Shape::Box: {
            const Vector3 size = static_cast<const BoxCollider&>(collider).size();
            key.size = {size.x, size.y, size.z};
            break;
        }
        case Collider::Shape::Sphere:
            key.size = {static_cast<const SphereCollider&>(collider).radius(), 0, 0};
            break;
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            key.axis = static_cast<int>(capsule.direction());
            key.size = {capsule.radius(), capsule.height(), 0};
            break;
        }
        case Collider::Shape::Mesh:
            return nullptr;
    }
    // The same collider values at the same scale make the same Bullet shape.
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.key == key; });
    if (found != entries_.end()) {
        ++found->users;
        return found->shape.get();
    }
    std::unique_ptr<btCollisionShape> shape = MakePrimitiveShape(collider, scale);
    if (!shape) return nullptr;
    // Growing the vector moves the entries but not the shapes they own, so pointers handed out
    // earlier stay valid.
    entries_.push_back({key, std::move(shape), 1});
    return entries_.back().shape.get();
}

void ShapeCache::Release(const btCollisionShape* shape) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.shape.get() == shape; });
    // An unknown pointer is ignored. With users at 2, the first release leaves 1 and returns; the
    // second goes on to remove the entry.
    if (found == entries_.end() || --found->users > 0) return;
    // The last entry takes its place: the order means nothing.
    std::swap(*found, entries_.back());
    entries_.pop_back();
}
