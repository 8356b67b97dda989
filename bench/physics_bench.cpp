// The cost of our physics layer: one fixed step through PhysicsWorld (sync,
// forces, Bullet, poses back, swept triggers, contact diffing and callbacks)
// against the same bodies stepped by bare Bullet with the same settings in the
// same run, each half on the thread's CPU time (a descheduled moment on a
// shared machine is then nobody's); and the heap allocations of a steady step.
// The bare side does the work ours must do too: the same continuous collision
// on the same bodies and a sweep of the fast bodies' paths through the
// triggers, which Bullet's own sweep ignores.
//
// The scene, at every size: crates resting on a floor in a grid, some of them
// stacked two high, four trigger zones with listeners over them, and a tenth
// of the bodies kinematic, swinging along z at up to 31 m/s (more than their
// half-size per step, so continuous collision sweeps them) in and out of the
// zones and through each other on a rail above the crates. The swingers never
// knock a crate: a knocked pile is chaotic, the last bit of rounding or the
// order Bullet meets the pairs in decides where each crate lands, and the two
// worlds would then be timing different piles (a few per cent more or fewer
// pairs either way). Resting crates and prescribed swings make the same pairs
// and the same contact points on both sides, step for step.
#include "bench/allocation_counter.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"

#include <benchmark/benchmark.h>
#include <bullet/btBulletDynamicsCommon.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr float kSpacing = 3.0f;  // metres between bodies: spread out, each on the floor
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;
constexpr float kSwing = 4.0f;        // metres either way
constexpr float kSwingPeriod = 0.8f;  // seconds
constexpr int kKinematicEvery = 10;   // one body in ten
constexpr int kStackedAt = 5;         // and one in ten sits on the crate before it
constexpr float kRailHeight = 3.0f;   // the swingers' centres: clear of a two-high stack

int Columns(int bodies) { return static_cast<int>(std::ceil(std::sqrt(bodies))); }
bool IsKinematic(int i) { return i % kKinematicEvery == 0; }
bool IsStacked(int i) { return i % kKinematicEvery == kStackedAt; }
Vector3 CellPosition(int cell, int bodies) {
    const int columns = Columns(bodies);
    return {static_cast<float>(cell % columns) * kSpacing, 0.5f,
            static_cast<float>(cell / columns) * kSpacing};
}
Vector3 BodyPosition(int i, int bodies) {
    if (IsKinematic(i)) return CellPosition(i, bodies) + Vector3{0, kRailHeight - 0.5f, 0};
    if (IsStacked(i)) return CellPosition(i - 1, bodies) + Vector3{0, 1.0f, 0};
    return CellPosition(i, bodies);
}
Vector3 SwungPosition(int i, int bodies, int step) {
    const float phase =
        static_cast<float>(step) * kStep * 6.2831853f / kSwingPeriod + static_cast<float>(i);
    return BodyPosition(i, bodies) + Vector3{0, 0, kSwing * std::sin(phase)};
}
float Extent(int bodies) { return static_cast<float>(Columns(bodies)) * kSpacing; }
// The zones sit on whole cells, a quarter of the way in from either side, and
// end halfway between two cells: no crate lies near a zone's edge, where
// Bullet's enlarged broadphase boxes would keep a pair or not by the history
// of how the world was filled.
int ZoneCentreCell(int i, int bodies) {
    const int columns = Columns(bodies);
    return i == 0 ? columns / 4 : columns - 1 - columns / 4;
}
float ZoneHalfCells(int bodies) { return static_cast<float>(Columns(bodies) * 3 / 20) + 0.5f; }
Vector3 TriggerPosition(int i, int bodies) {
    return {static_cast<float>(ZoneCentreCell(i % 2, bodies)) * kSpacing, 2.0f,
            static_cast<float>(ZoneCentreCell(i / 2, bodies)) * kSpacing};
}
// Tall enough to hold the crates and the rail.
Vector3 TriggerSize(int bodies) {
    const float side = 2.0f * ZoneHalfCells(bodies) * kSpacing;
    return {side, 6, side};
}
Vector3 FloorPosition(int bodies) { return {Extent(bodies) * 0.5f, -0.5f, Extent(bodies) * 0.5f}; }
Vector3 FloorSize(int bodies) { return {Extent(bodies) + 20, 1, Extent(bodies) + 20}; }

// Listens as a game's healing zone would.
class ZoneListener : public Component {
public:
    int inside = 0;
    void OnTriggerEnter(const TriggerContact&) override { ++inside; }
    void OnTriggerExit(const TriggerContact&) override { --inside; }
};

std::vector<Rigidbody*> BuildOurs(int bodies) {
    GameObject& floor = GameObject::Create("floor");
    floor.transform().SetPosition(FloorPosition(bodies));
    floor.AddComponent<BoxCollider>().SetSize(FloorSize(bodies));
    for (int i = 0; i < 4; ++i) {
        GameObject& zone = GameObject::Create("zone");
        zone.transform().SetPosition(TriggerPosition(i, bodies));
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize(TriggerSize(bodies));
        box.SetTrigger(true);
        zone.AddComponent<ZoneListener>();
    }
    std::vector<Rigidbody*> kinematic;
    for (int i = 0; i < bodies; ++i) {
        GameObject& crate = GameObject::Create("crate");
        crate.transform().SetPosition(BodyPosition(i, bodies));
        auto& body = crate.AddComponent<Rigidbody>();
        crate.AddComponent<BoxCollider>();
        if (IsKinematic(i)) {
            body.SetIsKinematic(true);
            kinematic.push_back(&body);
        }
    }
    return kinematic;
}

void SwingOurs(const std::vector<Rigidbody*>& kinematic, int bodies, int step) {
    for (std::size_t k = 0; k < kinematic.size(); ++k) {
        const int i = static_cast<int>(k) * kKinematicEvery;
        kinematic[k]->MovePosition(SwungPosition(i, bodies, step));
    }
}

int CountContactPoints(const btCollisionDispatcher& dispatcher) {
    int points = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        points += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
    return points;
}

// The same scene in a Bullet world of its own, with our settings: no sleep,
// our continuous-collision radii, kinematic bodies moved the same way, and the
// same pairs and contact points in every step (the counters, means over
// the timed steps, tell).
class BareBullet {
public:
    explicit BareBullet(int bodies)
        : bodies_(bodies),
          dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          box_(btVector3(0.5f, 0.5f, 0.5f)),
          floorShape_(ToVector(FloorSize(bodies) * 0.5f)),
          triggerShape_(ToVector(TriggerSize(bodies) * 0.5f)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        floor_.setCollisionShape(&floorShape_);
        floor_.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), ToVector(FloorPosition(bodies))));
        world_.addCollisionObject(&floor_, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        for (int i = 0; i < 4; ++i) {
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionShape(&triggerShape_);
            trigger->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
            trigger->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), ToVector(TriggerPosition(i, bodies))));
            // Two static things never pair in ours: nor here.
            world_.addCollisionObject(
                trigger.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            triggers_.push_back(std::move(trigger));
        }
        btVector3 inertia;
        box_.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < bodies; ++i) {
            const bool kinematic = IsKinematic(i);
            btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : 1.0f, nullptr, &box_,
                                                          kinematic ? btVector3(0, 0, 0) : inertia);
            info.m_startWorldTransform =
                btTransform(btQuaternion::getIdentity(), ToVector(BodyPosition(i, bodies)));
            auto body = std::make_unique<btRigidBody>(info);
            if (kinematic) {
                body->setCollisionFlags(body->getCollisionFlags() |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
            }
            body->setActivationState(DISABLE_DEACTIVATION);  // as ours: never asleep
            body->setCcdMotionThreshold(0.5f);
            body->setCcdSweptSphereRadius(0.5f);
            // Our kinematic bodies touch static colliders, triggers and each
            // other (they raise every contact), so Bullet tests those pairs;
            // Bullet's default groups would drop them here and spare the
            // baseline that narrow-phase work.
            world_.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter,
                                btBroadphaseProxy::AllFilter);
            bodies_list_.push_back(std::move(body));
        }
    }
    ~BareBullet() {
        for (auto& body : bodies_list_) world_.removeRigidBody(body.get());
        for (auto& trigger : triggers_) world_.removeCollisionObject(trigger.get());
        world_.removeCollisionObject(&floor_);
    }

    void Step(int step) {
        for (int i = 0; i < bodies_; i += kKinematicEvery) {
            btRigidBody& body = *bodies_list_[static_cast<std::size_t>(i)];
            body.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                               ToVector(SwungPosition(i, bodies_, step))));
        }
        NoteFastBodies();
        world_.stepSimulation(kStep, 0, kStep);
        SweepTriggers();
    }
    int PairCount() { return world_.getPairCache()->getNumOverlappingPairs(); }
    int ContactPointCount() { return CountContactPoints(dispatcher_); }
    long long triggerCrossings() const { return crossings_; }

private:
    static btVector3 ToVector(Vector3 v) { return {v.x, v.y, v.z}; }

    // The bodies that may cross a trigger within the step, from where they
    // start: a kinematic one by the pose it was given, another by its velocity.
    void NoteFastBodies() {
        sweeps_.clear();
        for (const auto& body : bodies_list_) {
            const btVector3 motion = body->isKinematicObject()
                                         ? body->getWorldTransform().getOrigin() -
                                               body->getInterpolationWorldTransform().getOrigin()
                                         : body->getLinearVelocity() * kStep;
            if (motion.length2() <= body->getCcdSquareMotionThreshold()) continue;
            sweeps_.push_back({body.get(), body->isKinematicObject()
                                               ? body->getInterpolationWorldTransform()
                                               : body->getWorldTransform()});
        }
    }

    // Every trigger a fast body's path crossed in the step: a sphere of its
    // continuous-collision radius swept from where it began to where it ended.
    void SweepTriggers() {
        struct Count final : btCollisionWorld::ConvexResultCallback {
            long long hits = 0;
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
                ++hits;
                return 1.0f;
            }
        };
        const btScalar allowedPenetration = world_.getDispatchInfo().m_allowedCcdPenetration;
        for (const Sweep& sweep : sweeps_) {
            const btTransform& from = sweep.from;
            const btTransform& to = sweep.body->getWorldTransform();
            if (from.getOrigin() == to.getOrigin()) continue;
            const btScalar radius = sweep.body->getCcdSweptSphereRadius();
            const btSphereShape probe(radius);
            const btVector3 reach(radius + 0.05f, radius + 0.05f, radius + 0.05f);
            btVector3 low = from.getOrigin();
            btVector3 high = low;
            low.setMin(to.getOrigin());
            high.setMax(to.getOrigin());
            low -= reach;
            high += reach;
            Count count;
            for (const auto& trigger : triggers_) {
                const btBroadphaseProxy* proxy = trigger->getBroadphaseHandle();
                if (!TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
                btCollisionWorld::objectQuerySingle(
                    &probe, from, to, trigger.get(), trigger->getCollisionShape(),
                    trigger->getWorldTransform(), count, allowedPenetration);
            }
            crossings_ += count.hits;
        }
    }

    int bodies_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape box_;
    btBoxShape floorShape_;
    btBoxShape triggerShape_;
    btCollisionObject floor_;
    std::vector<std::unique_ptr<btCollisionObject>> triggers_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_list_;
    struct Sweep {
        const btRigidBody* body;
        btTransform from;
    };
    std::vector<Sweep> sweeps_;
    long long crossings_ = 0;
};

// The calling thread's CPU seconds so far.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_StepOursAgainstBareBullet(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>(SystemTime{});
    Engine engine(std::move(options));
    const std::vector<Rigidbody*> kinematic = BuildOurs(bodies);
    PhysicsWorld& ours = PhysicsWorld::Current();
    BareBullet bare(bodies);
    int step = 0;
    for (; step < kSettleSteps; ++step) {
        SwingOurs(kinematic, bodies, step);
        ours.Step(kStep);
        bare.Step(step);
    }

    double oursTotal = 0.0;
    double bareTotal = 0.0;
    // The narrow phase's work on each side, summed over the timed steps.
    long long oursPairs = 0;
    long long barePairs = 0;
    long long oursPoints = 0;
    long long barePoints = 0;
    const auto& oursDispatcher =
        static_cast<const btCollisionDispatcher&>(*ours.bullet().getDispatcher());
    for (auto _ : state) {
        // Interleaved, so both see the same machine state.
        const double start = ThreadSeconds();
        SwingOurs(kinematic, bodies, step);
        ours.Step(kStep);
        const double middle = ThreadSeconds();
        bare.Step(step);
        const double end = ThreadSeconds();
        ++step;
        oursTotal += middle - start;
        bareTotal += end - middle;
        oursPairs += ours.PairCount();
        barePairs += bare.PairCount();
        oursPoints += CountContactPoints(oursDispatcher);
        barePoints += bare.ContactPointCount();
    }
    const double iterations = static_cast<double>(state.iterations());
    const double oursMicros = oursTotal * 1e6 / iterations;
    const double bareMicros = bareTotal * 1e6 / iterations;
    state.counters["ours_us"] = oursMicros;
    state.counters["bare_us"] = bareMicros;
    state.counters["ratio"] = oursMicros / bareMicros;
    state.counters["ours_pairs"] = static_cast<double>(oursPairs) / iterations;
    state.counters["bare_pairs"] = static_cast<double>(barePairs) / iterations;
    state.counters["ours_points"] = static_cast<double>(oursPoints) / iterations;
    state.counters["bare_points"] = static_cast<double>(barePoints) / iterations;
    state.counters["bare_trigger_crossings"] = static_cast<double>(bare.triggerCrossings());
}
BENCHMARK(BM_StepOursAgainstBareBullet)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// Heap allocations of one steady step: kinematic bodies moving, triggers
// entered and left; the baseline is the empty loop around it.
void BM_SteadyStepAllocations(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>(SystemTime{});
    Engine engine(std::move(options));
    const std::vector<Rigidbody*> kinematic = BuildOurs(bodies);
    PhysicsWorld& ours = PhysicsWorld::Current();
    int step = 0;
    for (; step < kSettleSteps * 4; ++step) {  // a full swing or more: every buffer has grown
        SwingOurs(kinematic, bodies, step);
        ours.Step(kStep);
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCounter::Count();
        SwingOurs(kinematic, bodies, step++);
        ours.Step(kStep);
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyStepAllocations)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
