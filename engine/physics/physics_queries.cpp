// Ray casts, ignored pairs and gravity, and the static Physics interface.
#include "engine/core/world.h"
#include "engine/physics/physics_convert.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"

#include <algorithm>
#include <cmath>

using detail::BodyState;
using detail::PhysicsLink;

namespace {

// Rays longer than this are cut: beyond it single precision has no detail left.
constexpr float kLongestRay = 100000.0f;

std::pair<std::uint64_t, std::uint64_t> PairKey(const Collider& a, const Collider& b) {
    const std::uint64_t first = IdKey(a.id());
    const std::uint64_t second = IdKey(b.id());
    return first < second ? std::pair{first, second} : std::pair{second, first};
}

}  // namespace

// The nearest non-trigger hit on the wanted layers. Layers are per collider,
// so a compound body is judged child by child as Bullet reports them.
class NearestHit final : public btCollisionWorld::RayResultCallback {
public:
    using Resolver = Collider* (*)(const PhysicsWorld&, const btCollisionObject&, int);

    NearestHit(const PhysicsWorld& world, std::uint32_t layerMask, Resolver resolve)
        : world_(world), layerMask_(layerMask), resolve_(resolve) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* link = static_cast<const PhysicsLink*>(object.getUserPointer());
        return link && !link->parked && link->hasShape && object.hasContactResponse();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = resolve_(world_, *result.m_collisionObject, child);
        if (!collider || (layerMask_ & (1u << collider->gameObject().layer())) == 0)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider_ = collider;
        normal_ = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    Collider* collider() const { return collider_; }
    btVector3 normal() const { return normal_; }

private:
    const PhysicsWorld& world_;
    std::uint32_t layerMask_;
    Resolver resolve_;
    Collider* collider_ = nullptr;
    btVector3 normal_{0, 0, 0};
};

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    Sync();
    const float length = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    NearestHit nearest(*this, layerMask,
                       [](const PhysicsWorld& world, const btCollisionObject& object, int child) {
                           return world.ColliderAt(object, child);
                       });
    dynamics_->rayTest(from, to, nearest);
    if (!nearest.hasHit()) return false;
    const float fraction = nearest.m_closestHitFraction;
    Collider& collider = *nearest.collider();
    hit.distance = fraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = FromBullet(nearest.normal().normalized());
    hit.collider = &collider;
    hit.rigidbody = collider.state_->body;
    return true;
}

void PhysicsWorld::SetIgnored(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    const auto key = PairKey(a, b);
    const auto found = std::find(ignored_.begin(), ignored_.end(), key);
    if (ignore == (found != ignored_.end())) return;
    if (ignore) {
        ignored_.push_back(key);
        ++a.ignoredPairs_;
        ++b.ignoredPairs_;
    } else {
        ignored_.erase(found);
        --a.ignoredPairs_;
        --b.ignoredPairs_;
    }
    // A pair that already exists keeps its contact points until cleaned.
    const auto objectOf = [](const Collider& collider) -> btCollisionObject* {
        if (!collider.state_) return nullptr;
        if (collider.state_->object) return collider.state_->object.get();
        if (Rigidbody* body = collider.state_->builtInto) return body->state_->body.get();
        return nullptr;
    };
    btCollisionObject* first = objectOf(a);
    btCollisionObject* second = objectOf(b);
    if (!first || !second || first == second || !first->getBroadphaseHandle() ||
        !second->getBroadphaseHandle()) {
        return;
    }
    btOverlappingPairCache& pairs = *dynamics_->getPairCache();
    if (btBroadphasePair* pair =
            pairs.findPair(first->getBroadphaseHandle(), second->getBroadphaseHandle())) {
        pairs.cleanOverlappingPair(*pair, dispatcher_.get());
    }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    if (a.ignoredPairs_ == 0 || b.ignoredPairs_ == 0) return false;
    return std::find(ignored_.begin(), ignored_.end(), PairKey(a, b)) != ignored_.end();
}

bool PhysicsWorld::IgnoredObjects(const btCollisionObject& a, const btCollisionObject& b) const {
    if (ignored_.empty()) return false;
    // A compound is judged child by child (IgnoredShapes); here only single colliders.
    const auto single = [](const btCollisionObject& object) -> const Collider* {
        const auto* link = static_cast<const PhysicsLink*>(object.getUserPointer());
        if (!link) return nullptr;
        if (link->collider) return link->collider;
        const BodyState& body = *link->body->state_;
        return !body.usesCompound && body.built.size() == 1 ? body.built.front() : nullptr;
    };
    const Collider* first = single(a);
    const Collider* second = single(b);
    return first && second && IsIgnored(*first, *second);
}

bool PhysicsWorld::IgnoredShapes(const btCollisionShape& a, const btCollisionShape& b) const {
    if (ignored_.empty()) return false;
    const auto* first = static_cast<const Collider*>(a.getUserPointer());
    const auto* second = static_cast<const Collider*>(b.getUserPointer());
    return first && second && IsIgnored(*first, *second);
}

// --- the static interface game code sees

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld::Current().SetIgnored(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return PhysicsWorld::Current().IsIgnored(a, b);
}

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }

void Physics::SetGravity(Vector3 gravity) { PhysicsWorld::Current().SetGravity(gravity); }
