// The cost of our physics layer: one fixed step of 200 bodies resting on a
// floor, with four trigger volumes over them, through PhysicsWorld (sync,
// forces, Bullet, poses back, contact diffing and callbacks), against the same
// bodies stepped by bare Bullet in the same run.
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"

#include <benchmark/benchmark.h>
#include <bullet/btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kSpacing = 3.0f;  // metres between bodies: spread out, each on the floor
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;

Vector3 BodyPosition(int i) {
    return {static_cast<float>(i % kColumns) * kSpacing, 0.5f,
            static_cast<float>(i / kColumns) * kSpacing};
}
Vector3 TriggerPosition(int i) {
    return {15.0f + static_cast<float>(i % 2) * 30.0f, 1.0f,
            7.0f + static_cast<float>(i / 2) * 15.0f};
}
const Vector3 kTriggerSize{20, 4, 12};
const Vector3 kFloorPosition{30, -0.5f, 15};
const Vector3 kFloorSize{200, 1, 200};

void BuildOurs() {
    GameObject& floor = GameObject::Create("floor");
    floor.transform().SetPosition(kFloorPosition);
    floor.AddComponent<BoxCollider>().SetSize(kFloorSize);
    for (int i = 0; i < 4; ++i) {
        GameObject& zone = GameObject::Create("zone");
        zone.transform().SetPosition(TriggerPosition(i));
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize(kTriggerSize);
        box.SetTrigger(true);
    }
    for (int i = 0; i < kColumns * kRows; ++i) {
        GameObject& crate = GameObject::Create("crate");
        crate.transform().SetPosition(BodyPosition(i));
        crate.AddComponent<Rigidbody>();
        crate.AddComponent<BoxCollider>();
    }
}

// The same scene in a Bullet world of its own.
class BareBullet {
public:
    BareBullet()
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          box_(btVector3(0.5f, 0.5f, 0.5f)),
          floorShape_(ToVector(kFloorSize * 0.5f)),
          triggerShape_(ToVector(kTriggerSize * 0.5f)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        floor_.setCollisionShape(&floorShape_);
        floor_.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), ToVector(kFloorPosition)));
        world_.addCollisionObject(&floor_, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        for (int i = 0; i < 4; ++i) {
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionShape(&triggerShape_);
            trigger->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
            trigger->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), ToVector(TriggerPosition(i))));
            world_.addCollisionObject(
                trigger.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            triggers_.push_back(std::move(trigger));
        }
        btVector3 inertia;
        box_.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kColumns * kRows; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box_, inertia);
            info.m_startWorldTransform =
                btTransform(btQuaternion::getIdentity(), ToVector(BodyPosition(i)));
            auto body = std::make_unique<btRigidBody>(info);
            body->setActivationState(DISABLE_DEACTIVATION);  // as ours: never asleep
            world_.addRigidBody(body.get());
            bodies_.push_back(std::move(body));
        }
    }
    ~BareBullet() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
        for (auto& trigger : triggers_) world_.removeCollisionObject(trigger.get());
        world_.removeCollisionObject(&floor_);
    }

    void Step() { world_.stepSimulation(kStep, 0, kStep); }

private:
    static btVector3 ToVector(Vector3 v) { return {v.x, v.y, v.z}; }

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
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void BM_StepOursAgainstBareBullet(benchmark::State& state) {
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>(SystemTime{});
    Engine engine(std::move(options));
    BuildOurs();
    PhysicsWorld& ours = PhysicsWorld::Current();
    BareBullet bare;
    for (int i = 0; i < kSettleSteps; ++i) {
        ours.Step(kStep);
        bare.Step();
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration oursTotal{};
    Clock::duration bareTotal{};
    for (auto _ : state) {
        // Interleaved, so both see the same machine state.
        const auto start = Clock::now();
        ours.Step(kStep);
        const auto middle = Clock::now();
        bare.Step();
        const auto end = Clock::now();
        oursTotal += middle - start;
        bareTotal += end - middle;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double oursMicros =
        std::chrono::duration<double, std::micro>(oursTotal).count() / iterations;
    const double bareMicros =
        std::chrono::duration<double, std::micro>(bareTotal).count() / iterations;
    state.counters["ours_us"] = oursMicros;
    state.counters["bare_us"] = bareMicros;
    state.counters["ratio"] = oursMicros / bareMicros;
}
BENCHMARK(BM_StepOursAgainstBareBullet)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
