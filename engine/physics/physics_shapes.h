#pragma once

#include "engine/physics/physics_world.h"
#include "platform/math.h"
#include "platform/physics.h"

#include <bullet/btBulletCollisionCommon.h>

#include <memory>

// The Bullet shape of a collider at the given object scale, or nullptr (with
// an error logged) when the collider's data cannot make one. Mesh data is
// copied into `state`, which must outlive the shape.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, Vector3 scale,
                                            detail::ColliderState& state);
// The same for a box, sphere or capsule, which need no state; nullptr for a mesh.
std::unique_ptr<btCollisionShape> MakePrimitiveShape(const Collider& collider, Vector3 scale);
