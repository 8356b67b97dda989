#pragma once

#include "engine/core/engine_system.h"
#include "engine/physics/physics_shape_cache.h"
#include "platform/physics.h"
#include "platform/time.h"

#include <bullet/btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The Bullet world behind platform/physics.h: an engine system stepped once
// per fixed step, right after the FixedUpdates; components tell it when they
// come and go.
//
// Every Bullet object we make stays in the Bullet world from the first time
// its component is enabled until the component is destroyed. While the
// component is disabled the object is "parked": its pairs are dropped, the
// pair filter refuses it new ones and it is not simulated. Parking instead of
// removing keeps pooled objects (rockets, missiles) from allocating when they
// are reused, and lets a body keep its velocity while it is inactive.
//
// Joins and shape changes are settled lazily by Sync(), at the start of every
// step and every query; leaving takes effect at once, so nothing in the Bullet
// world ever refers to a disabled or destroyed component.

namespace detail {

// The user pointer of every Bullet object we add.
struct PhysicsLink {
    Collider* collider = nullptr;  // a standalone collider (static, or a trigger)
    Rigidbody* body = nullptr;     // a rigid body
    Rigidbody* movingWith =
        nullptr;           // the body it moves with: itself, a trigger's carrier, or none
    bool parked = true;    // out of play: no pairs, no simulation, no ray hits
    bool hasShape = true;  // false for a body without colliders
    // A body's one collider when its Bullet shape is that collider's own (no
    // compound): most bodies, found without going through the body's state.
    Collider* solid = nullptr;
    // Layer bits of the colliders it holds, and of the layers those may touch
    // by the layer matrix; refreshed at every Sync.
    std::uint32_t layers = 0;
    std::uint32_t touchesLayers = 0;
    std::uint32_t judgedLayers = 0;  // `layers` when its pairs were last judged
    // The serial and life of the collider a touch on this object names
    // (`collider`, or `solid`), copied here at every Sync that changed links
    // so a step's contacts are collected without visiting each collider.
    std::uint64_t touchSerial = 0;
    std::uint32_t touchLife = 0;
    // A body's velocity and spin as the last step began (m/s, rad/s): the
    // contacts' relative velocity.
    btVector3 velocityBeforeSolve{0, 0, 0};
    btVector3 spinBeforeSolve{0, 0, 0};
};

struct ColliderState {
    explicit ColliderState(Collider& owner_) : owner(&owner_) {}

    Collider* owner;
    std::uint64_t serial = 0;  // creation order, the order of contact callbacks
    std::uint32_t life = 0;    // bumped at each join; events of an earlier life are dropped
    bool live = false;         // enabled, active and not destroyed
    bool needsResolve = true;  // its body must be looked up again at the next Sync
    bool invalid = false;      // its shape could not be built; it takes no part
    bool reportedMeshOnBody = false;

    // What Bullet uses: ownShape, or one shared by every collider of its kind
    // and size (ShapeCache), which names no collider.
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCollisionShape> ownShape;  // user pointer: the Collider
    Vector3 builtScale = Vector3::one();         // object scale the shape was sized with
    std::vector<float> meshVertices;             // scaled copies a mesh shape points into
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;

    // The body it moves with: as part of the body's shape (a solid collider),
    // or carried along (a trigger). Never a disabled body.
    Rigidbody* body = nullptr;
    // The body whose Bullet shape holds this collider's shape right now (it
    // may be parked); that shape must be taken away before this one goes.
    Rigidbody* builtInto = nullptr;

    // The standalone Bullet object of a static collider or a trigger; null
    // while the collider is part of a body's shape.
    std::unique_ptr<btCollisionObject> object;
    PhysicsLink link;
    Vector3 lastPosition;  // transform pose last given to `object`, or to the body's child
    Quaternion lastRotation;
    bool posed = false;  // lastPosition/lastRotation hold a pose
};

struct BodyState {
    explicit BodyState(Rigidbody& owner_)
        : owner(&owner_), transform(&owner_.transform()), placeholder(0.5f) {}

    Rigidbody* owner;
    bool live = false;
    bool shapeDirty = true;  // `colliders` may differ from `built`
    bool massDirty = true;

    Transform* transform;  // the body's object's, kept at hand for every step
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // when more than one shape, or an offset one
    btSphereShape placeholder;                  // the shape of a body without colliders
    std::vector<Collider*> colliders;           // solid colliders moving with it, in attach order
    std::vector<Collider*> built;  // what the Bullet shape is made of; compound child order
    bool usesCompound = false;
    PhysicsLink link;
    Vector3 writtenPosition;  // the transform pose as the last step left it
    Quaternion writtenRotation;
};

}  // namespace detail

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    // --- from the components
    void ColliderEnabled(Collider& collider);
    void ColliderDisabled(Collider& collider);
    void ColliderDestroyed(Collider& collider);
    // Trigger flag, centre or size changed: its shape is built again at the
    // next Sync; its contacts live on and are judged after the next step.
    void ColliderChanged(Collider& collider);
    void BodyEnabled(Rigidbody& body);
    void BodyDisabled(Rigidbody& body);
    void BodyDestroyed(Rigidbody& body);
    void BodyMassChanged(Rigidbody& body);
    void BodyKindChanged(Rigidbody& body);

    void FixedStep() override { Step(Time::fixedDeltaTime()); }
    // One fixed step of `seconds`, then the contact callbacks.
    void Step(float seconds);

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                    float maxDistance, std::uint32_t layerMask);
    void OverlapSphere(Vector3 center, float radius, std::vector<Ref<Collider>>& results,
                       std::uint32_t layerMask);
    void SetLayersIgnored(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const;
    // The layers that colliders on any of `layers` may touch.
    std::uint32_t LayersTouchedBy(std::uint32_t layers) const;
    // Whether the layer matrix lets these two colliders touch.
    bool LayersMayTouch(const Collider& a, const Collider& b) const;
    void SetIgnored(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    // Whether the contacts between these two Bullet objects are switched off
    // by SetIgnored; compound children are judged by ColliderOfShape.
    bool IgnoredObjects(const btCollisionObject& a, const btCollisionObject& b) const;
    // The live collider behind a Bullet object (for a compound body, its
    // child `childIndex`), or nullptr.
    Collider* ColliderAt(const btCollisionObject& object, int childIndex) const;
    // The same, with the serial and life a touch records; false when none.
    struct TouchSide {
        Collider* collider;
        std::uint64_t serial;
        std::uint32_t life;
    };
    bool TouchSideAt(const btCollisionObject& object, int childIndex, TouchSide& side) const;
    // The collider a shape Bullet passes alone (a compound child, or the
    // other side of a compound's pair) stands for: the shape's own, or for a
    // shared shape the collider of the object being tested that it shapes.
    const Collider* ColliderOfShape(const btCollisionShape& shape) const;

    // The pairs of bounding boxes Bullet is tracking now, each tested for
    // contact every step: the narrow-phase work a scene costs.
    int PairCount() const { return dynamics_->getPairCache()->getNumOverlappingPairs(); }

    // The Bullet world itself, read-only: for a benchmark that sets the same
    // bodies in a bare world beside ours.
    const btDiscreteDynamicsWorld& bullet() const { return *dynamics_; }

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity) { gravity_ = gravity; }

private:
    class Dispatcher;
    class PairFilter;

    // Which side of a touch has left the world since it was collected.
    enum class Departed : std::uint8_t { None, Low, High };
    struct Touch {
        std::uint64_t lowSerial;
        std::uint64_t highSerial;
        Collider* low;  // the one that joined the world first
        Collider* high;
        std::uint32_t lowLife;
        std::uint32_t highLife;
        bool trigger;
        Departed departed;
        // Whether each side was told the touch began (or nobody could be
        // told): only a side that heard the enter hears the exit, so a
        // receiver that counts never drifts.
        bool heardLow;
        bool heardHigh;
        Vector3 impulseOnLow;  // N·s
        Vector3 point;
        Vector3 normalOnLow;            // unit, the way the contact pushes `low`
        Vector3 relativeVelocityOnLow;  // m/s, high's point velocity less low's
    };
    // In the order they are delivered within a step.
    enum class EventKind : std::uint8_t {
        TriggerExit,
        CollisionExit,
        TriggerEnter,
        TriggerStay,
        CollisionEnter,
        CollisionStay,
    };
    static constexpr std::size_t kEventKinds = 6;

    // --- structure (physics_world.cpp)
    void Sync();
    void SettleStructure();
    void Resolve(Collider& collider);
    Rigidbody* FindBody(const Collider& collider) const;
    void SetBody(Collider& collider, Rigidbody* body);
    void EnsureStandalone(Collider& collider);
    void RemoveStandalone(Collider& collider);
    void RebuildBodyShape(Rigidbody& body);
    void ApplyMass(Rigidbody& body);
    void MarkShapeDirty(Rigidbody& body);
    void ReleaseShape(Collider& collider);
    // Out of the world for good; its ignored pairs stay.
    void RemoveCollider(Collider& collider);
    void Park(btCollisionObject& object, detail::PhysicsLink& link);
    void Unpark(btCollisionObject& object, detail::PhysicsLink& link);
    bool BuildShape(Collider& collider);
    // Gives a collider that shares its shape one of its own, so a compound
    // child can name its collider.
    void OwnShape(Collider& collider);
    btTransform ColliderPose(const Collider& collider) const;
    // The collider's pose in the body's frame, for a compound child.
    btTransform ChildPose(const Collider& collider, const Rigidbody& body) const;

    // --- one step (physics_step.cpp)
    void IntegrateForces(Rigidbody& body, float seconds);
    // Adds the body to sweeps_ when it may cross a trigger within the step.
    void NoteSweep(Rigidbody& body, float seconds);
    void FollowTransforms();
    void WriteBack(Rigidbody& body);
    void SweepTriggers();
    void ApplyContinuousCollision(Rigidbody& body);
    void RefreshLayers();

    // --- contacts (physics_contacts.cpp)
    void CollectContacts();
    void AddTouch(const btCollisionObject& object0, const btCollisionObject& object1,
                  const btManifoldPoint& point, bool trigger, Vector3 impulseOnFirst);
    void DiffContacts();
    void DispatchContacts();
    // Whether a component on either side (its object, or its body's) may
    // listen to this kind of event.
    static bool MayBeHeard(EventKind kind, const Touch& touch);
    // Stable, in place and without allocating; near-linear on nearly sorted lists.
    static void SortBySerials(std::vector<Touch>& touches);
    struct SortKey;
    // Stable and linear; `scratch` is its buffer, kept so a steady step does not allocate.
    static void SortKeysBySerials(std::vector<SortKey>& keys, std::vector<SortKey>& scratch);
    static btVector3 PointVelocityBeforeSolve(const btCollisionObject& object,
                                              const btVector3& point);
    // Its touches wait in departed_ for the other sides' exits and in
    // leavingExits_ for its own side's; `leaving` is disabled.
    void DepartTouchesOf(const Collider& leaving);
    // Forgets every touch naming it, without exits (a destroyed collider).
    void ForgetTouchesOf(const Collider& collider);
    // Marks the side of the touch in touching_ as told of its enter.
    void MarkHeard(const Touch& touch, bool lowSide);
    bool StillValid(const Collider& collider, std::uint32_t life) const;
    void Deliver(EventKind kind, const Touch& touch, bool lowSide);
    // Tells `leaving`'s own receivers (its object's and its body's) that each
    // of its touches from leavingExits_[from] on ended, and drops them there.
    void TellLeavingSide(std::size_t from, Collider& leaving, Rigidbody* body);
    // Calls `kind`'s hook on the components of `receivers` that `hears`
    // accepts, while `valid` holds.
    template <class Valid, class Hears>
    void Notify(EventKind kind, const Touch& touch, bool lowSide, GameObject* const (&receivers)[2],
                const Valid& valid, const Hears& hears);
    void AddSweptTouch(Collider& mover, Collider& trigger, Vector3 point);

    static inline PhysicsWorld* current_ = nullptr;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;  // a Dispatcher
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;  // a PairFilter
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    // Emptied by ~PhysicsWorld before it goes, as no collider uses it any more.
    ShapeCache shapes_;
    // The pair Bullet is testing now, during the step's narrow phase; null otherwise.
    std::array<const btCollisionObject*, 2> testing_{};

    // Components that have joined once and are not destroyed; live or parked.
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    bool structureDirty_ = false;          // a join or a shape change waits for Sync
    bool resolvePending_ = false;          // some collider's needsResolve is set
    std::uint64_t resolvedHierarchy_ = 0;  // World::HierarchyRevision at the last Sync
    std::uint64_t nextSerial_ = 1;

    // Pairs of collider ids whose contacts are switched off, low id first.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ignored_;
    // Bit b of layerTouches_[a]: layers a and b touch.
    std::array<std::uint32_t, 32> layerTouches_;
    bool layersChanged_ = false;  // pairs must be judged again by the matrix
    // What RefreshLayers reads changed since it last ran: a link was parked or
    // unparked, a collider came, went or was rebuilt, or a body's shape was.
    bool linksChanged_ = true;
    std::uint64_t refreshedLayerRevision_ = 0;  // GameObject::LayerRevision as of then

    std::vector<Touch> touching_;    // after the last step, sorted by serials
    std::vector<Touch> collecting_;  // being collected
    std::vector<Touch> departed_;    // touches one side of which left; their exits are due
    // Touches of colliders leaving now whose own side is yet to hear their
    // exits; a stack, as a callback may switch off another collider.
    std::vector<Touch> leavingExits_;
    // Collection's scratch: the touches' keys in serial order, and the touches moved into it.
    struct SortKey {
        std::uint64_t lowSerial;
        std::uint64_t highSerial;
        std::uint32_t index;  // into collecting_
    };
    std::vector<SortKey> order_;
    std::vector<SortKey> orderScratch_;
    std::vector<Touch> sorted_;
    std::array<std::vector<Touch>, kEventKinds> events_;  // of the last step, by EventKind
    // Bodies whose continuous collision may sweep them this step, with the
    // pose they started from.
    struct Sweep {
        Rigidbody* body;
        btTransform from;
    };
    std::vector<Sweep> sweeps_;
    // The triggers in play as of the last Sync: what swept bodies are tested against.
    std::vector<btCollisionObject*> triggerObjects_;
    // The live colliders whose poses follow their transforms each step, as of
    // the last Sync: standalone ones, and those inside another object's body.
    std::vector<Collider*> followers_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
};
