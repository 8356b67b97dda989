// One fixed step: our forces and drag, Bullet's contact solve, then poses back
// to the transforms and the contact callbacks.
#include "engine/physics/physics_convert.h"
#include "engine/physics/physics_world.h"
#include "platform/transform.h"

#include <bullet/LinearMath/btAabbUtil2.h>

#include <algorithm>

using detail::BodyState;
using detail::ColliderState;

void PhysicsWorld::Step(float seconds) {
    Sync();
    // One pass: forces, then whether the body may cross a trigger within the
    // step, from where it starts (a large scene's bodies do not stay in cache
    // from one pass to the next).
    sweeps_.clear();
    for (Rigidbody* body : bodies_) {
        if (!body->state_->live) continue;
        IntegrateForces(*body, seconds);
        NoteSweep(*body, seconds);
    }
    FollowTransforms();
    // No sub-steps: the engine's fixed step is the physics step.
    dynamics_->stepSimulation(seconds, 0, seconds);
    for (Rigidbody* body : bodies_) {
        if (body->state_->live) WriteBack(*body);
    }
    CollectContacts();
    DiffContacts();
    DispatchContacts();
}

void PhysicsWorld::NoteSweep(Rigidbody& body, float seconds) {
    const btRigidBody& bullet = *body.state_->body;
    if (bullet.getCcdMotionThreshold() <= 0.0f) return;
    const btVector3 motion = body.isKinematic_
                                 ? bullet.getWorldTransform().getOrigin() -
                                       bullet.getInterpolationWorldTransform().getOrigin()
                                 : bullet.getLinearVelocity() * seconds;
    if (motion.length2() > bullet.getCcdSquareMotionThreshold())
        sweeps_.push_back({&body, bullet.isKinematicObject()
                                      ? bullet.getInterpolationWorldTransform()
                                      : bullet.getWorldTransform()});
}

void PhysicsWorld::IntegrateForces(Rigidbody& body, float seconds) {
    BodyState& state = *body.state_;
    btRigidBody& bullet = *state.body;

    // A transform moved by game code, or a pose request, teleports the body.
    const Transform& transform = *state.transform;
    Vector3 position = transform.position();
    Quaternion rotation = transform.rotation();
    bool teleport = !(position == state.writtenPosition && rotation == state.writtenRotation);
    if (body.movePositionPending_) {
        position = body.requestedPosition_;
        teleport = true;
    }
    if (body.moveRotationPending_) {
        rotation = body.requestedRotation_;
        teleport = true;
    }
    body.movePositionPending_ = false;
    body.moveRotationPending_ = false;
    if (body.isKinematic_) {
        // Bullet takes the velocity of a kinematic body from where it was to
        // where it is told to be over the step; a transform moved by hand
        // jumps there at rest.
        const btTransform target = ToBullet(position, rotation);
        const bool byHand = !(transform.position() == state.writtenPosition &&
                              transform.rotation() == state.writtenRotation);
        bullet.setInterpolationWorldTransform(byHand ? target : bullet.getWorldTransform());
        bullet.setWorldTransform(target);
        body.linear_ = {};
        body.angular_ = {};
        return;
    }
    if (teleport) {
        const btTransform pose = ToBullet(position, rotation);
        bullet.setWorldTransform(pose);
        bullet.setInterpolationWorldTransform(pose);
        bullet.updateInertiaTensor();
        body.position_ = position;
        body.rotation_ = rotation;
    }

    // Forces first, then drag, as velocity × (1 − drag × dt) clamped at 0.
    const float inverseMass = 1.0f / body.mass_;
    const Rigidbody::Push& linear = body.linear_;
    Vector3 acceleration = linear.force * inverseMass + linear.acceleration;
    if (body.useGravity_) acceleration += gravity_;
    Vector3 velocity = body.velocity_ + acceleration * seconds + linear.impulse * inverseMass +
                       linear.velocityChange;
    velocity *= std::max(0.0f, 1.0f - body.drag_ * seconds);

    // Torques go through the inverse inertia; the mass-free modes do not.
    const Rigidbody::Push& angular = body.angular_;
    const btVector3 angularImpulse = ToBullet(angular.force * seconds + angular.impulse);
    Vector3 spin = body.angularVelocity_ +
                   FromBullet(bullet.getInvInertiaTensorWorld() * angularImpulse) +
                   angular.acceleration * seconds + angular.velocityChange;
    spin *= std::max(0.0f, 1.0f - body.angularDrag_ * seconds);

    body.linear_ = {};
    body.angular_ = {};
    bullet.setLinearVelocity(ToBullet(velocity) * bullet.getLinearFactor());
    bullet.setAngularVelocity(ToBullet(spin) * bullet.getAngularFactor());
    state.link.velocityBeforeSolve = bullet.getLinearVelocity();
    state.link.spinBeforeSolve = bullet.getAngularVelocity();
}

void PhysicsWorld::FollowTransforms() {
    for (Collider* collider : followers_) {
        ColliderState& state = *collider->state_;
        if (!state.live || state.invalid) continue;
        const Transform& transform = collider->transform();
        if (state.object) {
            // Static colliders and triggers go where their transforms are.
            const Vector3 position = transform.position();
            const Quaternion rotation = transform.rotation();
            if (state.posed && position == state.lastPosition && rotation == state.lastRotation)
                continue;
            state.lastPosition = position;
            state.lastRotation = rotation;
            state.posed = true;
            state.object->setWorldTransform(ColliderPose(*collider));
            if (!state.link.parked) dynamics_->updateSingleAabb(state.object.get());
        } else if (state.builtInto && &state.builtInto->gameObject() != &collider->gameObject()) {
            // A child object's collider moves within its body's compound.
            BodyState& body = *state.builtInto->state_;
            if (!body.usesCompound) continue;
            const btTransform local = ChildPose(*collider, *state.builtInto);
            const auto index =
                std::find(body.built.begin(), body.built.end(), collider) - body.built.begin();
            const btTransform& current = body.compound->getChildTransform(static_cast<int>(index));
            if (current.getOrigin() == local.getOrigin() && current.getBasis() == local.getBasis())
                continue;
            body.compound->updateChildTransform(static_cast<int>(index), local, true);
        }
    }
}

// The triggers a swept body crossed in the step: Bullet's own sweep sees only
// solid colliders.
void PhysicsWorld::SweepTriggers() {
    // The sweep reports each object it crosses through addSingleResult; the
    // callback turns each into a touch as it comes.
    struct Collect final : btCollisionWorld::ConvexResultCallback {
        Collect(PhysicsWorld& world, const btRigidBody& mover, Collider& moverCollider,
                btOverlapFilterCallback& filter)
            : world_(world), mover_(mover), moverCollider_(moverCollider), filter_(filter) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (&object == &mover_ || object.hasContactResponse()) return false;
            // Bullet's filter takes mutable proxies but only reads them.
            auto* moverProxy = const_cast<btBroadphaseProxy*>(mover_.getBroadphaseHandle());
            return filter_.needBroadphaseCollision(proxy, moverProxy) &&
                   !world_.IgnoredObjects(object, mover_);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
            if (Collider* trigger = world_.ColliderAt(*result.m_hitCollisionObject, -1))
                world_.AddSweptTouch(moverCollider_, *trigger, FromBullet(result.m_hitPointLocal));
            return 1.0f;  // every trigger on the path, not only the nearest
        }
        PhysicsWorld& world_;
        const btRigidBody& mover_;
        Collider& moverCollider_;
        btOverlapFilterCallback& filter_;
    };
    // A scene has a few triggers and many solid colliders, so testing each
    // path against the triggers alone beats walking the broadphase; past a few
    // dozen triggers the broadphase is faster.
    constexpr std::size_t kMostLooped = 64;
    const bool loop = triggerObjects_.size() <= kMostLooped;
    const btScalar allowedPenetration = dynamics_->getDispatchInfo().m_allowedCcdPenetration;
    for (const Sweep& sweep : sweeps_) {
        const BodyState& state = *sweep.body->state_;
        if (!state.live || state.built.empty()) continue;
        const btRigidBody& bullet = *state.body;
        const btTransform& to = bullet.getWorldTransform();
        if (sweep.from.getOrigin() == to.getOrigin()) continue;
        const btScalar radius = bullet.getCcdSweptSphereRadius();
        const btSphereShape probe(radius);
        Collect collect(*this, bullet, *state.built.front(), *filter_);
        if (!loop) {
            dynamics_->convexSweepTest(&probe, sweep.from, to, collect);
            continue;
        }
        // The probe's box over the whole path, a little larger than the
        // sphere so the sweep's own tolerance never reaches a trigger this skips.
        const btVector3 reach(radius + 0.05f, radius + 0.05f, radius + 0.05f);
        btVector3 low = sweep.from.getOrigin();
        btVector3 high = low;
        low.setMin(to.getOrigin());
        high.setMax(to.getOrigin());
        low -= reach;
        high += reach;
        for (btCollisionObject* trigger : triggerObjects_) {
            btBroadphaseProxy* proxy = trigger->getBroadphaseHandle();
            if (!TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax) ||
                !collect.needsCollision(proxy))
                continue;
            btCollisionWorld::objectQuerySingle(
                &probe, sweep.from, to, trigger, trigger->getCollisionShape(),
                trigger->getWorldTransform(), collect, allowedPenetration);
        }
    }
}

void PhysicsWorld::WriteBack(Rigidbody& body) {
    BodyState& state = *body.state_;
    const btRigidBody& bullet = *state.body;
    const btTransform& pose = bullet.getWorldTransform();
    body.position_ = FromBullet(pose.getOrigin());
    body.rotation_ = FromBullet(pose.getRotation());
    body.velocity_ = FromBullet(bullet.getLinearVelocity());
    body.angularVelocity_ = FromBullet(bullet.getAngularVelocity());
    Transform& transform = *state.transform;
    transform.SetPosition(body.position_);
    transform.SetRotation(body.rotation_);
    // Read back, so a parent's rounding is not mistaken for a teleport next step.
    state.writtenPosition = transform.position();
    state.writtenRotation = transform.rotation();
}
