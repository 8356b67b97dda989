// The Rigidbody component of platform/physics.h. Forces only add up here; the
// physics world applies them at the next step.
#include "engine/physics/physics_world.h"
#include "platform/physics.h"
#include "platform/transform.h"

#include <algorithm>

namespace {

// Lighter than this is taken as this, so dividing by the mass stays finite.
constexpr float kLightestMass = 1e-7f;

// Adds the amount to the one sum its mode names and leaves the other three alone. AddForce passes
// the linear sums and AddTorque the angular ones, so repeated calls in different modes add up side
// by side.
void Accumulate(Vector3 amount, ForceMode mode, Vector3& force, Vector3& acceleration,
                Vector3& impulse, Vector3& velocityChange) {
    switch (mode) {
        case ForceMode::Force:
            force += amount;
            break;
        case ForceMode::Acceleration:
            acceleration += amount;
            break;
        case ForceMode::Impulse:
            impulse += amount;
            break;
        case ForceMode::VelocityChange:
            velocityChange += amount;
            break;
    }
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Copies settings only. Velocity, summed forces, pending moves and state_ are left out, so the
// copy never shares the original's Bullet body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_) {}

Rigidbody::~Rigidbody() {
    // The world may already be gone when a body is destructed, so it is looked up only if one
    // exists.
    if (state_ && PhysicsWorld::HasCurrent()) PhysicsWorld::Current().BodyDestroyed(*this);
}

void Rigidbody::SetMass(float mass) {
    // Zero and negative masses are raised too: SetMass(0) stores 1e-7.
    mass_ = std::max(mass, kLightestMass);
    if (state_) PhysicsWorld::Current().BodyMassChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (state_) PhysicsWorld::Current().BodyMassChanged(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    Accumulate(force, mode, linear_.force, linear_.acceleration, linear_.impulse,
               linear_.velocityChange);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // Turned to world axes at the time of the call; rotating the object later does not turn what
    // was already added.
    AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    Accumulate(torque, mode, angular_.force, angular_.acceleration, angular_.impulse,
               angular_.velocityChange);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform().rotation() * torque, mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    // Only a request: the transform stays put, and a second call before it is used replaces the
    // first.
    requestedPosition_ = position;
    movePositionPending_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    requestedRotation_ = rotation;
    moveRotationPending_ = true;
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().BodyEnabled(*this); }

void Rigidbody::OnDisable() {
    // Whatever was pushed while it was in play does not follow it into its next use.
    linear_ = {};
    angular_ = {};
    // Clearing the flags is enough, as a requested pose is written afresh whenever its flag is
    // set.
    movePositionPending_ = false;
    moveRotationPending_ = false;
    PhysicsWorld::Current().BodyDisabled(*this);
}

void Rigidbody::OnDestroy() { PhysicsWorld::Current().BodyDestroyed(*this); }

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (state_) PhysicsWorld::Current().BodyKindChanged(*this);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm runs from the transform's position: a force of (0, 0, 10) applied 2 m along +x
    // adds a torque of (0, -20, 0).
    AddTorque(Vector3::Cross(position - transform().position(), force), mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Spin adds to the linear velocity: turning at (0, 2, 0) rad/s, a point 3 m along +x gains (0,
    // 0, -6) m/s.
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - position_);
}
