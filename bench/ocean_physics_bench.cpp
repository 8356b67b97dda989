// The fixed step of "Ocean 1" mid-fight (see ocean_fight.h) through our
// physics layer (sync, forces and drag, Bullet, poses back, swept triggers,
// contact diffing and callbacks) against the same bodies stepped by bare
// Bullet in the same run.
//
// The bare world holds a copy of every object in play in ours (parked pooled
// objects left out, as a bare program would remove them): the same shapes,
// poses, velocities, masses and flags, and a pair filter giving the pairs our
// layer matrix gives (ours_pairs and bare_pairs tell). Every few steps, outside
// the timed region, the game plays a frame so the fight goes on, and the bare
// world is copied afresh.
#include "bench/ocean_fight.h"

#include "engine/physics/physics_world.h"

#include <benchmark/benchmark.h>
#include <bullet/btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace OceanFight;

constexpr int kStepsPerCopy = 10;  // bare and ours drift apart: neither has the game's forces

// What a bare program would filter pairs by: the layers an object is on and
// the layers it touches, and whether it moves (two still things never pair).
struct BareFilterData {
    int layers = 0;
    int touches = 0;
    bool moves = false;
    // Which of our objects it copies, and the one it rides on (a trigger
    // carried by a body): named by ours, so the filter can judge pairs as
    // the copies go in.
    const btCollisionObject* original = nullptr;
    const btCollisionObject* carrier = nullptr;
};

class BareFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const auto& da = *static_cast<const BareFilterData*>(a->getUserPointer());
        const auto& db = *static_cast<const BareFilterData*>(b->getUserPointer());
        if (!da.moves && !db.moves) return false;
        if (da.carrier == db.original || db.carrier == da.original ||
            (da.carrier && da.carrier == db.carrier))
            return false;
        return (da.layers & db.touches) != 0;
    }
};

class BareFight {
public:
    explicit BareFight(const btDiscreteDynamicsWorld& ours)
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity(ours.getGravity());
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        const btCollisionObjectArray& objects = ours.getCollisionObjectArray();
        data_.reserve(static_cast<std::size_t>(objects.size()));
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject& original = *objects[i];
            const auto* link = static_cast<const detail::PhysicsLink*>(original.getUserPointer());
            if (!link || link->parked || !link->hasShape) continue;  // parked: out of play
            BareFilterData& data = data_.emplace_back();
            data.layers = static_cast<int>(link->layers);
            data.touches = static_cast<int>(link->touchesLayers);
            data.moves = link->movingWith != nullptr;
            data.original = &original;
            if (!link->body && link->movingWith) data.carrier = BodyObject(ours, link->movingWith);
            Copy(original, data);
        }
    }
    ~BareFight() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }

    void Step(float seconds) { world_.stepSimulation(seconds, 0, seconds); }
    int PairCount() { return world_.getPairCache()->getNumOverlappingPairs(); }
    int ObjectCount() const { return world_.getNumCollisionObjects(); }

private:
    static const btCollisionObject* BodyObject(const btDiscreteDynamicsWorld& ours,
                                               const Rigidbody* body) {
        const btCollisionObjectArray& objects = ours.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const auto* link =
                static_cast<const detail::PhysicsLink*>(objects[i]->getUserPointer());
            if (link && link->body == body) return objects[i];
        }
        return nullptr;
    }

    // Added to the world with the filter's data already on it: the broadphase
    // asks the filter as the object goes in.
    btCollisionObject* Copy(const btCollisionObject& original, BareFilterData& data) {
        btCollisionShape* shape = const_cast<btCollisionShape*>(original.getCollisionShape());
        if (const btRigidBody* body = btRigidBody::upcast(&original)) {
            const float inverseMass = body->getInvMass();
            const btVector3 inverseInertia = body->getInvInertiaDiagLocal();
            const auto invert = [](float v) { return v > 0.0f ? 1.0f / v : 0.0f; };
            btRigidBody::btRigidBodyConstructionInfo info(
                invert(inverseMass), nullptr, shape,
                btVector3(invert(inverseInertia.x()), invert(inverseInertia.y()),
                          invert(inverseInertia.z())));
            info.m_startWorldTransform = body->getWorldTransform();
            info.m_linearDamping = body->getLinearDamping();
            info.m_angularDamping = body->getAngularDamping();
            info.m_friction = body->getFriction();
            info.m_restitution = body->getRestitution();
            auto copy = std::make_unique<btRigidBody>(info);
            copy->setCollisionFlags(body->getCollisionFlags());
            copy->setLinearVelocity(body->getLinearVelocity());
            copy->setAngularVelocity(body->getAngularVelocity());
            copy->setLinearFactor(body->getLinearFactor());
            copy->setAngularFactor(body->getAngularFactor());
            copy->setCcdMotionThreshold(body->getCcdMotionThreshold());
            copy->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
            copy->setFlags(body->getFlags());
            copy->setActivationState(DISABLE_DEACTIVATION);
            copy->setUserPointer(&data);
            world_.addRigidBody(copy.get());
            copy->setGravity(body->getGravity());  // after adding: the world sets its own
            bodies_.push_back(std::move(copy));
            return bodies_.back().get();
        }
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(shape);
        copy->setCollisionFlags(original.getCollisionFlags());
        copy->setWorldTransform(original.getWorldTransform());
        copy->setUserPointer(&data);
        world_.addCollisionObject(copy.get());
        objects_.push_back(std::move(copy));
        return objects_.back().get();
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    BareFilter filter_;
    std::vector<BareFilterData> data_;  // reserved: the copies point into it
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

void BM_OceanFightStepOursAgainstBareBullet(benchmark::State& state) {
    auto session = StartFight();
    PhysicsWorld& ours = PhysicsWorld::Current();
    std::unique_ptr<BareFight> bare;
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTotal{};
    Clock::duration bareTotal{};
    std::int64_t steps = 0;
    std::int64_t frames = 150;  // StartFight's
    std::int64_t oursPairs = 0;
    std::int64_t barePairs = 0;
    for (auto _ : state) {
        if (steps % kStepsPerCopy == 0) {
            state.PauseTiming();
            // The fight goes on for a frame, and the bare world starts from it.
            FightHolder::BeforeFrame(frames++);
            session->RunFrames(1);
            bare.reset();
            bare = std::make_unique<BareFight>(ours.bullet());
            bare->Step(kFrame);  // its first step finds the pairs ours already has
            state.ResumeTiming();
        }
        // Interleaved, so both see the same machine state.
        const auto start = Clock::now();
        ours.Step(kFrame);
        const auto middle = Clock::now();
        bare->Step(kFrame);
        const auto end = Clock::now();
        oursTotal += middle - start;
        bareTotal += end - middle;
        oursPairs += ours.PairCount();
        barePairs += bare->PairCount();
        ++steps;
    }
    const double count = static_cast<double>(steps);
    const double oursMicros = std::chrono::duration<double, std::micro>(oursTotal).count() / count;
    const double bareMicros = std::chrono::duration<double, std::micro>(bareTotal).count() / count;
    state.counters["ours_us"] = oursMicros;
    state.counters["bare_us"] = bareMicros;
    state.counters["ratio"] = oursMicros / bareMicros;
    state.counters["ours_pairs"] = static_cast<double>(oursPairs) / count;
    state.counters["bare_pairs"] = static_cast<double>(barePairs) / count;
    // Ours holds the parked pooled objects too, out of play.
    state.counters["ours_objects"] = ours.bullet().getNumCollisionObjects();
    state.counters["bare_objects"] = bare ? bare->ObjectCount() : 0;
}
BENCHMARK(BM_OceanFightStepOursAgainstBareBullet)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
