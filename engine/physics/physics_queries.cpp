// Ray casts, ignored pairs and gravity, and the static Physics interface.
#include "engine/core/world.h"
#include "engine/physics/physics_convert.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

using detail::BodyState;
using detail::PhysicsLink;

namespace {

// Rays longer than this are cut: beyond it single precision has no detail left.
constexpr float kLongestRay = 100000.0f;

// The smaller key goes first, so (a, b) and (b, a) give the same pair and one stored entry serves
// both orders.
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

    // The coarse test, per object and before any exact ray test. An object passes if it shares at
    // least one layer bit with the mask; addSingleResult then checks the layer of the very
    // collider that was hit. Triggers drop out here because they have no contact response, and the
    // link is tested for null before it is read.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* link = static_cast<const PhysicsLink*>(object.getUserPointer());
        return link && !link->parked && link->hasShape && object.hasContactResponse() &&
               (link->layers & layerMask_) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // Bullet may report hits in any order, so only one nearer than the best so far counts. The
        // returned fraction is the limit for what follows: a rejected collider returns the old
        // one, so that something behind it can still be found.
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // Bullet gives the child's index in a compound, or the triangle's in a mesh, through this
        // field. A plain shape has no such info, and -1 stands for that.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = resolve_(world_, *result.m_collisionObject, child);
        if (!collider || (layerMask_ & (1u << collider->gameObject().layer())) == 0)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        // The ray callback's hasHit() tests this pointer, so without it Raycast would report a
        // miss even after a collider was accepted.
        m_collisionObject = result.m_collisionObject;
        collider_ = collider;
        // A local normal is turned by the object's rotation alone; its position must not be added
        // to a direction.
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

// Returns false and leaves `hit` untouched when nothing is met, when the direction normalizes to
// zero, or when the distance is not positive. The negated comparison also turns away a NaN
// distance, which `maxDistance <= 0` would let through.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    Sync();
    // An infinite distance must become finite before it is multiplied: with a direction of (1, 0,
    // 0), infinity times 0 would make the end point NaN.
    const float length = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    NearestHit nearest(*this, layerMask,
                       [](const PhysicsWorld& world, const btCollisionObject& object, int child) {
                           return world.ColliderAt(object, child);
                       });
    dynamics_->rayTest(from, to, nearest);
    if (!nearest.hasHit()) return false;
    // The fraction is relative to the cut length, not to maxDistance. For an infinite ray a
    // fraction of 0.0001 means 0.0001 × 100000 = 10 units.
    const float fraction = nearest.m_closestHitFraction;
    Collider& collider = *nearest.collider();
    hit.distance = fraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = FromBullet(nearest.normal().normalized());
    hit.collider = &collider;
    hit.rigidbody = collider.state_->body;
    return true;
}

namespace {

// The nearest non-trigger collider a swept sphere meets on the wanted layers.
class NearestSweepHit final : public btCollisionWorld::ConvexResultCallback {
public:
    NearestSweepHit(const PhysicsWorld& world, std::uint32_t layerMask)
        : world_(world), layerMask_(layerMask) {}

    // The same coarse test as in NearestHit; the two must agree for ray casts and sphere casts to
    // see the same objects.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* link = static_cast<const PhysicsLink*>(object.getUserPointer());
        return link && !link->parked && link->hasShape && object.hasContactResponse() &&
               (link->layers & layerMask_) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = world_.ColliderAt(*result.m_hitCollisionObject, child);
        if (!collider || (layerMask_ & (1u << collider->gameObject().layer())) == 0)
            return m_closestHitFraction;
        // The convex callback's hasHit() asks whether this fraction is below 1, so it may change
        // only once a collider has been accepted. A collider on an unwanted layer leaves it as it
        // was and does not block the sweep.
        m_closestHitFraction = result.m_hitFraction;
        collider_ = collider;
        point_ = result.m_hitPointLocal;  // world space for convex sweeps
        normal_ = result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    Collider* collider() const { return collider_; }
    btVector3 point() const { return point_; }
    btVector3 normal() const { return normal_; }

private:
    const PhysicsWorld& world_;
    std::uint32_t layerMask_;
    Collider* collider_ = nullptr;
    btVector3 point_{0, 0, 0};
    btVector3 normal_{0, 0, 0};
};

// Every non-trigger collider that overlaps a probe, once each.
class Overlaps final : public btCollisionWorld::ContactResultCallback {
public:
    Overlaps(const PhysicsWorld& world, std::uint32_t layerMask,
             std::vector<Ref<Collider>>& results)
        : world_(world), layerMask_(layerMask), results_(results) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* link = static_cast<const PhysicsLink*>(object.getUserPointer());
        return link && !link->parked && link->hasShape && object.hasContactResponse() &&
               (link->layers & layerMask_) != 0;
    }

    // Called for each contact point, not for each collider. The return value plays no part in
    // Bullet's contact test, so every path returns 0.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* probe, int,
                             int, const btCollisionObjectWrapper* other, int, int) override {
        // Bullet also reports points that are merely close, with a positive distance between the
        // surfaces. Zero or less means touching or overlapping.
        if (point.getDistance() > 0.0f) return 0;
        // The probe may be either side of the pair.
        const bool otherIsFirst = probe->getCollisionObject() != probeObject;
        const btCollisionObjectWrapper* hit = otherIsFirst ? probe : other;
        // The index must come from the same side of the pair as the object, or a compound would be
        // asked for the wrong child.
        const int child = otherIsFirst ? point.m_index0 : point.m_index1;
        Collider* collider = world_.ColliderAt(*hit->getCollisionObject(), child);
        if (!collider || (layerMask_ & (1u << collider->gameObject().layer())) == 0) return 0;
        // One collider can bring several contact points, so it is compared with those already
        // kept. Children of one compound are separate colliders and may each be added.
        for (const Ref<Collider>& known : results_) {
            if (known.get() == collider) return 0;
        }
        results_.emplace_back(collider);
        return 0;
    }

    // Must be set before the contact test. While it is null, every point would take the first side
    // as the hit, whichever object that is.
    const btCollisionObject* probeObject = nullptr;

private:
    const PhysicsWorld& world_;
    std::uint32_t layerMask_;
    std::vector<Ref<Collider>>& results_;
};

}  // namespace

// Sweeps a sphere's centre along the direction. The distance is how far the centre travels, not
// how far away the contact point lies: a sphere of radius 0.5 sent straight at a wall 4 units away
// stops after about 3.5, with hit.point on the wall at 4. As in Raycast, `hit` changes only on
// success, and NaN for distance or radius is refused.
bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask) {
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero() || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    Sync();
    const float length = std::min(maxDistance, kLongestRay);
    const btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * length));
    NearestSweepHit nearest(*this, layerMask);
    dynamics_->convexSweepTest(&sphere, from, to, nearest);
    if (!nearest.hasHit() || !nearest.collider()) return false;
    Collider& collider = *nearest.collider();
    hit.distance = nearest.m_closestHitFraction * length;
    hit.point = FromBullet(nearest.point());
    hit.normal = FromBullet(nearest.normal().normalized());
    hit.collider = &collider;
    hit.rigidbody = collider.state_->body;
    return true;
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Ref<Collider>>& results,
                                 std::uint32_t layerMask) {
    // Cleared before the radius check, so a refused radius gives an empty list instead of the
    // previous answer. Overlaps also relies on it: a collider left from an earlier query would
    // count as already found.
    results.clear();
    if (!(radius > 0.0f)) return;
    Sync();
    btSphereShape sphere(radius);
    // The probe is never added to the world. The contact test works out its bounds from its shape
    // and transform, so both are set first.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    Overlaps overlaps(*this, layerMask, results);
    overlaps.probeObject = &probe;
    dynamics_->contactTest(&probe, overlaps);
    // Sorting by serial makes the order of the results independent of the order in which Bullet
    // visits the objects.
    std::sort(results.begin(), results.end(), [](const Ref<Collider>& a, const Ref<Collider>& b) {
        return a->state_->serial < b->state_->serial;
    });
}

void PhysicsWorld::SetLayersIgnored(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("IgnoreLayerCollision(", a, ", ", b,
                   ") names a layer outside 0 to 31; nothing changes.");
        return;
    }
    // Each row holds the layers its layer may touch, so a set bit means contact and a cleared one
    // means ignored. Both rows are written to keep the table symmetric: ignoring 8 and 10 clears
    // bit 10 in row 8 and bit 8 in row 10.
    const auto set = [&](int row, int column) {
        const std::uint32_t bit = 1u << column;
        auto& touches = layerTouches_[static_cast<std::size_t>(row)];
        touches = ignore ? (touches & ~bit) : (touches | bit);
    };
    set(a, b);
    set(b, a);
    layersChanged_ = true;
}

bool PhysicsWorld::LayersIgnored(int a, int b) const {
    // A layer out of range reads as not ignored; the check also keeps the row index and the shift
    // valid.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (layerTouches_[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

// The union of the rows for all the given layers. A mask of binary 101 joins rows 0 and 2, and the
// loop ends once the highest set bit has been shifted out, so an empty mask gives 0.
std::uint32_t PhysicsWorld::LayersTouchedBy(std::uint32_t layers) const {
    std::uint32_t touched = 0;
    for (std::size_t layer = 0; layers != 0; ++layer, layers >>= 1) {
        if (layers & 1u) touched |= layerTouches_[layer];
    }
    return touched;
}

bool PhysicsWorld::LayersMayTouch(const Collider& a, const Collider& b) const {
    return !LayersIgnored(a.gameObject().layer(), b.gameObject().layer());
}

void PhysicsWorld::SetIgnored(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    const auto key = PairKey(a, b);
    const auto found = std::find(ignored_.begin(), ignored_.end(), key);
    // Nothing to do when the pair is already in the wanted state. This keeps each pair in the list
    // at most once and each collider's count in step with its entries, however often a call is
    // repeated.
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
    // Two colliders of the same body share one object and form no pair, and an object without a
    // broadphase handle is not in the world. The ignore entry made above stands in these cases
    // too.
    if (!first || !second || first == second || !first->getBroadphaseHandle() ||
        !second->getBroadphaseHandle()) {
        return;
    }
    btOverlappingPairCache& pairs = *dynamics_->getPairCache();
    // The cache holds a pair only while the two bounds overlap, so finding none is normal.
    // Cleaning frees the pair's contact data but leaves the pair itself in the cache.
    if (btBroadphasePair* pair =
            pairs.findPair(first->getBroadphaseHandle(), second->getBroadphaseHandle())) {
        pairs.cleanOverlappingPair(*pair, dispatcher_.get());
    }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    // SetIgnored raises both counts together, so a zero on either side proves the pair is not
    // listed and spares the search.
    if (a.ignoredPairs_ == 0 || b.ignoredPairs_ == 0) return false;
    return std::find(ignored_.begin(), ignored_.end(), PairKey(a, b)) != ignored_.end();
}

bool PhysicsWorld::IgnoredObjects(const btCollisionObject& a, const btCollisionObject& b) const {
    if (ignored_.empty()) return false;
    // A compound is judged child by child (ColliderOfShape); here only single colliders.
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

// --- the static interface game code sees

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    // The static functions keep no state of their own; the world is looked up anew on each call.
    return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld::Current().SetIgnored(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return PhysicsWorld::Current().IsIgnored(a, b);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, hit, maxDistance,
                                              layerMask);
}

void Physics::OverlapSphere(Vector3 center, float radius, std::vector<Ref<Collider>>& results,
                            std::uint32_t layerMask) {
    PhysicsWorld::Current().OverlapSphere(center, radius, results, layerMask);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Current().SetLayersIgnored(a, b, ignore);
}

// False means either that the layers may touch or that an index is outside 0 to 31.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Current().LayersIgnored(a, b);
}

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }

void Physics::SetGravity(Vector3 gravity) { PhysicsWorld::Current().SetGravity(gravity); }
