// The collider components of platform/physics.h; the physics world does the work.
#include "engine/physics/physics_world.h"
#include "platform/physics.h"

#include <cmath>

Collider::Collider(Shape shape) : shape_(shape) {}

// The state in the physics world and the count of ignored pairs are not copied, so the copy does
// not share the original's place in the world.
Collider::Collider(const Collider& other)
    : Component(other),
      shape_(other.shape_),
      isTrigger_(other.isTrigger_),
      center_(other.center_) {}

// A collider with no state may still be named in ignored pairs, so either one is reason to tell
// the world. The world itself may already be gone by now.
Collider::~Collider() {
    if ((state_ || ignoredPairs_ > 0) && PhysicsWorld::HasCurrent())
        PhysicsWorld::Current().ColliderDestroyed(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    // Contacts of the old kind end silently; the collider joins anew as the new kind.
    if (state_) {
        // Told before the flag flips, so the world still sees the old kind during this call; the
        // other setters store first.
        PhysicsWorld::Current().ColliderChanged(*this);
        isTrigger_ = trigger;
        return;
    }
    isTrigger_ = trigger;
}

void Collider::SetCenter(Vector3 center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

// Without a state there is nothing to rebuild, and the new value simply stays in the field.
void Collider::ShapeChanged() {
    if (state_) PhysicsWorld::Current().ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return state_ ? state_->body : nullptr; }

void Collider::OnEnable() { PhysicsWorld::Current().ColliderEnabled(*this); }

// A partner still touching hears its exit at the next step, whereas destruction drops the touches
// silently.
void Collider::OnDisable() { PhysicsWorld::Current().ColliderDisabled(*this); }

void Collider::OnDestroy() { PhysicsWorld::Current().ColliderDestroyed(*this); }

void BoxCollider::SetSize(Vector3 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    if (direction_ == direction) return;
    direction_ = direction;
    ShapeChanged();
}

// No equality test here: setting the same mesh again still reports a change.
void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}
