#include "engine/physics/physics_world.h"

#include "engine/core/world.h"
#include "engine/physics/physics_allocator.h"
#include "engine/physics/physics_convert.h"
#include "engine/physics/physics_shapes.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/transform.h"

#include <bullet/BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <bullet/BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <utility>

using detail::BodyState;
using detail::ColliderState;
using detail::PhysicsLink;

namespace {

// Solid colliders a body has room for before its list grows: most have one.
constexpr std::size_t kCollidersReserved = 4;

const PhysicsLink* LinkOf(const btCollisionObject& object) {
    return static_cast<const PhysicsLink*>(object.getUserPointer());
}

// Compound children are filtered here: Bullet asks before testing one child
// shape of a body against another shape.
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    if (!PhysicsWorld::HasCurrent()) return true;
    const PhysicsWorld& world = PhysicsWorld::Current();
    const Collider* first = world.ColliderOfShape(*a);
    const Collider* second = world.ColliderOfShape(*b);
    // A query's probe names no collider: it meets every child.
    if (!first || !second) return true;
    return !world.IsIgnored(*first, *second) && world.LayersMayTouch(*first, *second);
}

// Calls `visit` for every collider on `object` and below it.
template <class Visit>
void ForEachColliderBelow(const GameObject& object, Visit&& visit) {
    for (const auto& component : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) visit(*collider);
    }
    for (const Transform* child : object.transform().children()) {
        ForEachColliderBelow(child->gameObject(), visit);
    }
}

}  // namespace

// Refuses pairs that cannot produce a contact, before Bullet makes them.
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const auto* a = LinkOf(*static_cast<btCollisionObject*>(proxy0->m_clientObject));
        const auto* b = LinkOf(*static_cast<btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b || a->parked || b->parked || !a->hasShape || !b->hasShape) return false;
        // Two static things never report to each other, and a body never touches itself.
        if (!a->movingWith && !b->movingWith) return false;
        if (a->movingWith == b->movingWith) return false;
        // The layer matrix; a body's compound children are judged one by one later.
        return (a->layers & b->touchesLayers) != 0;
    }
};

// Asked for every pair in every step, so ignoring a pair works on pairs that
// already exist.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, PhysicsWorld& world)
        : btCollisionDispatcher(configuration), world_(world) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        return !world_.IgnoredObjects(*a, *b);
    }

    // Tests one pair, telling ColliderOfShape which pair it is: a compound
    // child is then judged against the other side's collider even when that
    // side's shape is shared.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        PhysicsWorld& world = static_cast<Dispatcher&>(dispatcher).world_;
        world.testing_ = {static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                          static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)};
        defaultNearCallback(pair, dispatcher, info);
        world.testing_ = {};
    }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<PairFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get())) {
    // Gravity, forces and drag are applied by us before each step (see
    // IntegrateForces); Bullet only solves contacts and moves the bodies.
    dynamics_->setGravity(btVector3(0, 0, 0));
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dispatcher_->setNearCallback(&Dispatcher::NearCallback);
    // Bodies never sleep and parked objects are skipped; static objects update
    // their bounds only when they move (FollowTransforms).
    dynamics_->setForceUpdateAllAabbs(false);
    layerTouches_.fill(Physics::kAllLayers);
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
    current_ = this;
    Log::Debug("Physics world up; Bullet has taken ", PhysicsAllocator::HeapAllocations(),
               " heap blocks");
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world goes; drop whatever is left.
    for (Collider* collider : colliders_) {
        ColliderState& state = *collider->state_;
        if (state.object) dynamics_->removeCollisionObject(state.object.get());
        collider->state_.reset();
    }
    for (Rigidbody* body : bodies_) {
        dynamics_->removeRigidBody(body->state_->body.get());
        body->state_.reset();
    }
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    if (current_ == this) current_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() { return *current_; }

// --- colliders coming and going

void PhysicsWorld::ColliderEnabled(Collider& collider) {
    if (!collider.state_) {
        collider.state_ = std::make_unique<ColliderState>(collider);
        collider.state_->serial = nextSerial_++;
        collider.state_->link.collider = &collider;
        colliders_.push_back(&collider);
    }
    ColliderState& state = *collider.state_;
    // A shape keeps the scale it was built with; a rescaled object gets a new one.
    if (state.shape && collider.transform().lossyScale() != state.builtScale)
        ReleaseShape(collider);
    state.live = true;
    ++state.life;
    state.needsResolve = true;
    resolvePending_ = true;
    structureDirty_ = true;
    linksChanged_ = true;
}

void PhysicsWorld::ColliderDisabled(Collider& collider) {
    if (!collider.state_) return;
    ColliderState& state = *collider.state_;
    if (!state.live) return;
    state.live = false;
    linksChanged_ = true;
    Rigidbody* body = state.body;
    const std::size_t exitsFrom = leavingExits_.size();
    DepartTouchesOf(collider);
    if (state.object) Park(*state.object, state.link);
    if (state.body && !collider.isTrigger()) {
        std::erase(state.body->state_->colliders, &collider);
        MarkShapeDirty(*state.body);
    }
    state.body = nullptr;
    // Last: the world is in order again before any game code runs.
    TellLeavingSide(exitsFrom, collider, body);
}

void PhysicsWorld::ColliderDestroyed(Collider& collider) {
    if (collider.state_) RemoveCollider(collider);
    // Pairs naming it are forgotten, and so are the partners' counts of them.
    const std::uint64_t key = IdKey(collider.id());
    std::erase_if(ignored_, [&](const auto& pair) {
        if (pair.first != key && pair.second != key) return false;
        const std::uint64_t other = pair.first == key ? pair.second : pair.first;
        const ObjectId otherId{static_cast<std::uint32_t>(other),
                               static_cast<std::uint32_t>(other >> 32)};
        if (auto* partner = static_cast<Collider*>(detail::HandleTable::Resolve(otherId)))
            --partner->ignoredPairs_;
        return true;
    });
    collider.ignoredPairs_ = 0;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (!collider.state_) return;
    ColliderState& state = *collider.state_;
    // It leaves its body (the flag may not have flipped yet: this is the old
    // kind) and its shape goes; serial, life and contacts stay, so the next
    // step tells a contact that goes on from one that ended.
    if (state.body && !collider.isTrigger()) {
        std::erase(state.body->state_->colliders, &collider);
        MarkShapeDirty(*state.body);
    }
    state.body = nullptr;
    ReleaseShape(collider);
    if (state.live) structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderDisabled(collider);
    ForgetTouchesOf(collider);
    ReleaseShape(collider);
    std::erase(colliders_, &collider);
    collider.state_.reset();
}

// --- bodies coming and going

void PhysicsWorld::BodyEnabled(Rigidbody& body) {
    if (!body.state_) {
        body.state_ = std::make_unique<BodyState>(body);
        BodyState& state = *body.state_;
        // A pooled projectile's body joins at set-up but its colliders only
        // at its first launch, in a mission's frame: room for a few now keeps
        // that join from allocating.
        state.colliders.reserve(kCollidersReserved);
        state.built.reserve(kCollidersReserved);
        state.link.body = &body;
        state.link.movingWith = &body;
        state.link.hasShape = false;
        btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, &state.placeholder);
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        state.body = std::make_unique<btRigidBody>(info);
        state.body->setUserPointer(&state.link);
        state.body->setWorldTransform(
            ToBullet(body.transform().position(), body.transform().rotation()));
        dynamics_->addRigidBody(state.body.get());
        Park(*state.body, state.link);
        bodies_.push_back(&body);
    }
    BodyState& state = *body.state_;
    state.live = true;
    state.shapeDirty = true;
    state.massDirty = true;
    body.position_ = body.transform().position();
    body.rotation_ = body.transform().rotation();
    structureDirty_ = true;
    // Colliders on its object and below may now move with it.
    ForEachColliderBelow(body.gameObject(), [](Collider& collider) {
        if (collider.state_) collider.state_->needsResolve = true;
    });
    resolvePending_ = true;
}

void PhysicsWorld::BodyDisabled(Rigidbody& body) {
    if (!body.state_ || !body.state_->live) return;
    BodyState& state = *body.state_;
    state.live = false;
    Park(*state.body, state.link);
    for (Collider* collider : colliders_) {
        ColliderState& colliderState = *collider->state_;
        // Its contacts live on: the collider is still in play and may touch
        // the same things as a static collider or with the next body.
        if (colliderState.body != &body) continue;
        colliderState.needsResolve = true;
        resolvePending_ = true;
        structureDirty_ = true;
    }
    // They may become static colliders, or join another body, at the next Sync.
    for (Collider* collider : state.colliders) collider->state_->body = nullptr;
    state.colliders.clear();
    state.shapeDirty = true;
}

void PhysicsWorld::BodyDestroyed(Rigidbody& body) {
    if (!body.state_) return;
    BodyDisabled(body);
    BodyState& state = *body.state_;
    for (Collider* collider : colliders_) {
        ColliderState& colliderState = *collider->state_;
        if (colliderState.builtInto == &body) colliderState.builtInto = nullptr;
        if (colliderState.body == &body) colliderState.body = nullptr;
    }
    dynamics_->removeRigidBody(state.body.get());
    std::erase(bodies_, &body);
    body.state_.reset();
}

void PhysicsWorld::BodyMassChanged(Rigidbody& body) {
    if (!body.state_) return;
    body.state_->massDirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::BodyKindChanged(Rigidbody& body) {
    if (!body.state_) return;
    btRigidBody& bullet = *body.state_->body;
    int flags = bullet.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    bullet.setCollisionFlags(flags);
    BodyMassChanged(body);
}

// --- settling joins and shape changes

void PhysicsWorld::Sync() {
    // Changes of parent are not announced, only counted: after any, the
    // colliders under a parent (or moving with a body on another object) look
    // up their body again. Bodies coming and going mark the colliders they
    // concern themselves.
    const std::uint64_t hierarchy = World::HierarchyRevision();
    const bool reparented = hierarchy != resolvedHierarchy_;
    resolvedHierarchy_ = hierarchy;
    // Most steps nothing joined, left or moved in the hierarchy: no collider
    // needs looking at.
    const bool resolve = std::exchange(resolvePending_, false) || reparented;
    if (resolve) {
        for (Collider* collider : colliders_) {
            ColliderState& state = *collider->state_;
            if (!state.live || state.invalid) continue;
            const bool mayHaveMoved =
                state.needsResolve ||
                (reparented &&
                 (collider->transform().parent() != nullptr ||
                  (state.body && &state.body->gameObject() != &collider->gameObject())));
            if (mayHaveMoved) Resolve(*collider);
        }
    }
    if (structureDirty_) SettleStructure();
    RefreshLayers();
}

void PhysicsWorld::SettleStructure() {
    structureDirty_ = false;
    for (Rigidbody* body : bodies_) {
        BodyState& state = *body->state_;
        if (!state.live) continue;
        if (state.shapeDirty) RebuildBodyShape(*body);
        if (state.massDirty) ApplyMass(*body);
        if (state.link.parked) {
            const Transform& transform = body->transform();
            body->position_ = transform.position();
            body->rotation_ = transform.rotation();
            state.writtenPosition = body->position_;
            state.writtenRotation = body->rotation_;
            const btTransform pose = ToBullet(body->position_, body->rotation_);
            state.body->setWorldTransform(pose);
            state.body->setInterpolationWorldTransform(pose);
            state.body->setLinearVelocity(ToBullet(body->velocity_));
            state.body->setAngularVelocity(ToBullet(body->angularVelocity_));
            state.body->updateInertiaTensor();
            Unpark(*state.body, state.link);
        }
    }
}

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const Transform* at = &collider.transform(); at; at = at->parent()) {
        for (const auto& component : at->gameObject().components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->state_ && body->state_->live) return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::Resolve(Collider& collider) {
    ColliderState& state = *collider.state_;
    state.needsResolve = false;
    if (!state.shape && !BuildShape(collider)) {
        state.invalid = true;
        return;
    }
    Rigidbody* body = FindBody(collider);
    if (body && collider.shape() == Collider::Shape::Mesh && !collider.isTrigger()) {
        if (!state.reportedMeshOnBody) {
            Log::Error(
                "The MeshCollider on \"", collider.name(),
                "\" cannot move with a rigid body; it stays static. Use box, sphere or capsule "
                "colliders on moving objects.");
            state.reportedMeshOnBody = true;
        }
        body = nullptr;
    }
    SetBody(collider, body);
    if (collider.isTrigger() || !state.body) {
        EnsureStandalone(collider);
    } else {
        RemoveStandalone(collider);
    }
}

void PhysicsWorld::SetBody(Collider& collider, Rigidbody* body) {
    ColliderState& state = *collider.state_;
    if (state.body != body) {
        const bool solid = !collider.isTrigger() && collider.shape() != Collider::Shape::Mesh;
        if (state.body && solid) {
            std::erase(state.body->state_->colliders, &collider);
            MarkShapeDirty(*state.body);
        }
        state.body = body;
        if (body && solid) {
            body->state_->colliders.push_back(&collider);
            MarkShapeDirty(*body);
        }
    }
    // A standalone object that now moves with another body needs its pairs judged again.
    if (state.object && state.link.movingWith != body) {
        state.link.movingWith = body;
        if (!state.link.parked) {
            Park(*state.object, state.link);
            Unpark(*state.object, state.link);
        }
    }
}

void PhysicsWorld::EnsureStandalone(Collider& collider) {
    ColliderState& state = *collider.state_;
    const btTransform pose = ColliderPose(collider);
    linksChanged_ = true;
    if (!state.object) {
        state.object = std::make_unique<btCollisionObject>();
        state.object->setCollisionShape(state.shape);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        state.object->setCollisionFlags(flags);
        state.object->setUserPointer(&state.link);
        state.object->setWorldTransform(pose);
        state.link.parked = true;
        state.link.movingWith = state.body;
        dynamics_->addCollisionObject(state.object.get());
    }
    state.link.movingWith = state.body;
    if (state.link.parked) {
        state.object->setWorldTransform(pose);
        state.lastPosition = collider.transform().position();
        state.lastRotation = collider.transform().rotation();
        state.posed = true;
        Unpark(*state.object, state.link);
    }
}

void PhysicsWorld::RemoveStandalone(Collider& collider) {
    ColliderState& state = *collider.state_;
    if (!state.object) return;
    linksChanged_ = true;
    dynamics_->removeCollisionObject(state.object.get());
    state.object.reset();
    state.link.parked = true;
    state.posed = false;
}

void PhysicsWorld::MarkShapeDirty(Rigidbody& body) {
    BodyState& state = *body.state_;
    state.shapeDirty = true;
    structureDirty_ = true;
    // Until it is rebuilt it must not touch anything with a shape it lost.
    if (!state.link.parked) Park(*state.body, state.link);
}

void PhysicsWorld::ReleaseShape(Collider& collider) {
    ColliderState& state = *collider.state_;
    linksChanged_ = true;
    if (Rigidbody* owner = state.builtInto) {
        BodyState& body = *owner->state_;
        body.body->setCollisionShape(&body.placeholder);
        for (Collider* part : body.built) part->state_->builtInto = nullptr;
        body.built.clear();
        body.compound.reset();
        body.usesCompound = false;
        body.link.hasShape = false;
        body.link.solid = nullptr;
        MarkShapeDirty(*owner);
    }
    RemoveStandalone(collider);
    if (state.shape && !state.ownShape) shapes_.Release(state.shape);
    state.shape = nullptr;
    state.ownShape.reset();
    state.meshArray.reset();
    state.invalid = false;
    state.needsResolve = true;
    resolvePending_ = true;
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& body) {
    BodyState& state = *body.state_;
    state.shapeDirty = false;
    if (state.colliders == state.built) return;
    linksChanged_ = true;
    for (Collider* part : state.built) part->state_->builtInto = nullptr;
    state.built = state.colliders;
    state.compound.reset();
    state.usesCompound = false;
    btCollisionShape* shape = &state.placeholder;
    const bool single = state.built.size() == 1 &&
                        &state.built[0]->gameObject() == &body.gameObject() &&
                        state.built[0]->center() == Vector3::zero();
    if (single) {
        shape = state.built[0]->state_->shape;
    } else if (!state.built.empty()) {
        state.compound = std::make_unique<btCompoundShape>();
        for (Collider* part : state.built) {
            OwnShape(*part);
            state.compound->addChildShape(ChildPose(*part, body), part->state_->shape);
        }
        state.usesCompound = true;
        shape = state.compound.get();
    }
    for (Collider* part : state.built) part->state_->builtInto = &body;
    state.link.hasShape = !state.built.empty();
    state.link.solid = state.usesCompound || state.built.empty() ? nullptr : state.built.front();
    state.body->setCollisionShape(shape);
    state.massDirty = true;
    ApplyContinuousCollision(body);
}

void PhysicsWorld::ApplyContinuousCollision(Rigidbody& body) {
    btRigidBody& bullet = *body.state_->body;
    if (!body.state_->link.hasShape) {
        bullet.setCcdMotionThreshold(0);
        return;
    }
    // A body that moves more than its smallest half-size in a step could jump
    // a thin wall: beyond that Bullet sweeps a sphere of that radius, which
    // fits inside the shape, along the step. Large bodies never move so fast,
    // so only small fast ones (rockets, missiles) pay for the sweep.
    btVector3 low;
    btVector3 high;
    bullet.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    const float inner = half[half.minAxis()];
    bullet.setCcdMotionThreshold(inner);
    bullet.setCcdSweptSphereRadius(inner);
}

void PhysicsWorld::RefreshLayers() {
    // A link whose layers change has its pairs judged again. The layers are
    // read only when one may have changed: an object's layer, the matrix, or
    // which links are in play and what they hold; then they are gathered in
    // one pass over the colliders and one over the bodies, and the links are
    // visited again only when one changed.
    const std::uint64_t layerRevision = GameObject::LayerRevision();
    if (!linksChanged_ && !layersChanged_ && layerRevision == refreshedLayerRevision_) return;
    const auto stale = [this](const PhysicsLink& link) {
        return layersChanged_ || link.layers != link.judgedLayers ||
               LayersTouchedBy(link.layers) != link.touchesLayers;
    };
    bool anyStale = false;
    triggerObjects_.clear();
    followers_.clear();
    for (Collider* collider : colliders_) {
        ColliderState& state = *collider->state_;
        if (state.live && !state.invalid &&
            (state.object ||
             (state.builtInto && &state.builtInto->gameObject() != &collider->gameObject())))
            followers_.push_back(collider);
        if (!state.live || !state.object) continue;
        state.link.layers = 1u << collider->gameObject().layer();
        state.link.touchSerial = state.serial;
        state.link.touchLife = state.life;
        anyStale = anyStale || stale(state.link);
        if (!state.link.parked && !state.object->hasContactResponse())
            triggerObjects_.push_back(state.object.get());
    }
    // A body holds the layers of the live colliders its shape is built from.
    for (Rigidbody* body : bodies_) {
        BodyState& state = *body->state_;
        std::uint32_t layers = 0;
        for (const Collider* part : state.built) {
            const ColliderState& partState = *part->state_;
            if (partState.live && !partState.object) layers |= 1u << part->gameObject().layer();
        }
        state.link.layers = layers;
        if (const Collider* solid = state.link.solid) {
            state.link.touchSerial = solid->state_->serial;
            state.link.touchLife = solid->state_->life;
        }
        anyStale = anyStale || (state.live && stale(state.link));
    }
    refreshedLayerRevision_ = layerRevision;
    if (!anyStale) {
        linksChanged_ = false;
        return;
    }
    // Judged again only once every link holds its new layers, since the pair
    // filter reads both sides.
    const auto refresh = [&](btCollisionObject& object, PhysicsLink& link) {
        if (!stale(link)) return;
        link.judgedLayers = link.layers;
        link.touchesLayers = LayersTouchedBy(link.layers);
        if (!link.parked) {
            Park(object, link);
            Unpark(object, link);
        }
    };
    for (Collider* collider : colliders_) {
        ColliderState& state = *collider->state_;
        if (state.live && state.object) refresh(*state.object, state.link);
    }
    for (Rigidbody* body : bodies_) {
        BodyState& state = *body->state_;
        if (state.live) refresh(*state.body, state.link);
    }
    layersChanged_ = false;
    // The parking above changed nothing the next refresh would read.
    linksChanged_ = false;
}

void PhysicsWorld::ApplyMass(Rigidbody& body) {
    BodyState& state = *body.state_;
    state.massDirty = false;
    btVector3 inertia(0, 0, 0);
    // Bullet takes a kinematic body as infinitely heavy: mass 0.
    const float mass = body.isKinematic_ ? 0.0f : body.mass_;
    if (!body.isKinematic_) state.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    state.body->setMassProps(mass, inertia);
    state.body->setLinearFactor(LinearFactor(body.constraints_));
    state.body->setAngularFactor(AngularFactor(body.constraints_));
    state.body->updateInertiaTensor();
}

// --- parking

void PhysicsWorld::Park(btCollisionObject& object, PhysicsLink& link) {
    link.parked = true;
    linksChanged_ = true;
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        dynamics_->getPairCache()->removeOverlappingPairsContainingProxy(proxy, dispatcher_.get());
    }
    object.forceActivationState(DISABLE_SIMULATION);
}

void PhysicsWorld::Unpark(btCollisionObject& object, PhysicsLink& link) {
    link.parked = false;
    linksChanged_ = true;
    object.forceActivationState(DISABLE_DEACTIVATION);
    dynamics_->updateSingleAabb(&object);
    // Bullet finds new pairs only for objects whose bounds moved; this one may
    // come back where it left.
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        broadphase_->setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax,
                                        dispatcher_.get());
    }
}

// --- shapes and poses

bool PhysicsWorld::BuildShape(Collider& collider) {
    ColliderState& state = *collider.state_;
    const Vector3 scale = collider.transform().lossyScale();
    state.builtScale = scale;
    state.shape = shapes_.Acquire(collider, scale);
    if (state.shape) return true;
    state.ownShape = MakeShape(collider, scale, state);
    if (!state.ownShape) return false;
    state.ownShape->setUserPointer(&collider);
    state.shape = state.ownShape.get();
    return true;
}

void PhysicsWorld::OwnShape(Collider& collider) {
    ColliderState& state = *collider.state_;
    if (state.ownShape) return;
    // Only primitives are shared; a solid collider's values have not changed
    // since it took the shared shape (a change releases it).
    state.ownShape = MakePrimitiveShape(collider, state.builtScale);
    state.ownShape->setUserPointer(&collider);
    shapes_.Release(state.shape);
    state.shape = state.ownShape.get();
}

const Collider* PhysicsWorld::ColliderOfShape(const btCollisionShape& shape) const {
    if (const auto* own = static_cast<const Collider*>(shape.getUserPointer())) return own;
    for (const btCollisionObject* object : testing_) {
        if (!object || object->getCollisionShape() != &shape) continue;
        const PhysicsLink* link = LinkOf(*object);
        if (!link) return nullptr;
        return link->collider ? link->collider : link->solid;
    }
    return nullptr;
}

btTransform PhysicsWorld::ColliderPose(const Collider& collider) const {
    const Transform& transform = collider.transform();
    const Quaternion rotation = transform.rotation();
    const Vector3 offset =
        rotation * Vector3::Scale(collider.state_->builtScale, collider.center());
    return ToBullet(transform.position() + offset, rotation);
}

btTransform PhysicsWorld::ChildPose(const Collider& collider, const Rigidbody& body) const {
    const Transform& bodyTransform = body.transform();
    const Quaternion inverse = bodyTransform.rotation().inverse();
    const btTransform world = ColliderPose(collider);
    const Vector3 position = inverse * (FromBullet(world.getOrigin()) - bodyTransform.position());
    const Quaternion rotation = inverse * FromBullet(world.getRotation());
    return ToBullet(position, rotation);
}
