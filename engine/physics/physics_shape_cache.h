#pragma once

#include "platform/math.h"
#include "platform/physics.h"

#include <bullet/btBulletCollisionCommon.h>

#include <array>
#include <memory>
#include <vector>

// Primitive shapes shared by every collider of the same kind and size. A
// scene of a thousand one-metre crates then reads one box in Bullet's bounds
// update and contact tests instead of a thousand scattered copies.
//
// A shared shape has no user pointer, so it must never be what names its
// collider: a compound body's child keeps a shape of its own (see
// PhysicsWorld::RebuildBodyShape). Shared shapes are never changed; a resized
// collider takes another.
class ShapeCache {
public:
    ShapeCache();
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // The shared shape for this collider at this object scale, one more user
    // counted; nullptr for a kind never shared (meshes).
    btCollisionShape* Acquire(const Collider& collider, Vector3 scale);
    // One user fewer; the shape goes with its last user.
    void Release(const btCollisionShape* shape);

private:
    struct Key {
        Collider::Shape kind;
        int axis;                    // a capsule's direction
        std::array<float, 3> size;   // a box's size, or the radius (and a capsule's height)
        std::array<float, 3> scale;  // the object's
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::unique_ptr<btCollisionShape> shape;
        int users;
    };
    std::vector<Entry> entries_;
};
