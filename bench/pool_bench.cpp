// Pooled shots in steady frames: 10,000 tracer bullets a second, each ending
// in a pooled hit effect; and rockets through the physics world, exploding on
// a wall. Reported per frame after a warm-up: heap allocations through
// operator new, and blocks Bullet took from the heap (its own allocator does
// not go through operator new); both must be 0.
#include "bench/allocation_counter.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_allocator.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ship/bullet.h"
#include "ship/pool_handler.h"
#include "ship/pool_manager.h"
#include "ship/projectile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

using namespace Brinora;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kShotsPerSecond = 10000.0;

GameObject& BuildSpark() {
    GameObject& spark = GameObject::Create("Spark");
    spark.AddComponent<LifeSpanObject>().maxLifeSpan = 0.05f;
    return spark;
}

GameObject& BuildTracer() {
    GameObject& tracer = GameObject::Create("Tracer");
    tracer.AddComponent<Bullet>().speed = 200.0f;
    return tracer;
}

GameObject& BuildRocket() {
    GameObject& rocket = GameObject::Create("Rocket");
    rocket.AddComponent<Rigidbody>().SetUseGravity(false);
    rocket.AddComponent<SphereCollider>().SetRadius(0.2f);
    auto& projectile = rocket.AddComponent<Projectile>();
    projectile.propulsiveForce = 5.0f;
    projectile.maxLifeSpan = 1.0f;
    return rocket;
}

// Fires a steady stream from its pool, skipping a shot when the pool refuses.
class Gun : public Component {
public:
    Ref<PoolHandler> pool;
    double shotsPerSecond = kShotsPerSecond;
    bool rockets = false;
    std::uint64_t fired = 0;
    std::uint64_t skipped = 0;

    void Update() override {
        due_ += shotsPerSecond * Time::deltaTime();
        while (due_ >= 1.0) {
            due_ -= 1.0;
            GameObject* shot = pool->GetPooledObject();
            if (!shot) {
                ++skipped;
                continue;
            }
            // Side by side in a 10 × 10 block, so the shots do not meet each other.
            const float x = static_cast<float>(fired % 10);
            const float y = static_cast<float>((fired / 10) % 10);
            shot->transform().SetPosition({x, y, 0});
            shot->transform().SetRotation(Quaternion::identity());
            if (rockets) {
                shot->GetComponent<Projectile>()->Fire(10, nullptr);
            } else {
                shot->GetComponent<Bullet>()->Fire(20.0f);
            }
            ++fired;
        }
    }

private:
    double due_ = 0.0;
};

struct Range {
    std::unique_ptr<Engine> engine;
    Gun* gun = nullptr;
};

PoolHandler& MakePool(const char* templateName, int size) {
    auto& pool = GameObject::Create(std::string(templateName) + "Pool").AddComponent<PoolHandler>();
    pool.size = size;
    pool.willGrow = true;  // grows during the warm-up only
    pool.PooledObject = Resources::Load(templateName);
    return pool;
}

Range MakeRange(bool rockets, double shotsPerSecond) {
    Range range;
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>(SystemTime{});
    range.engine = std::make_unique<Engine>(std::move(options));
    Resources::Register("Spark", &BuildSpark);
    Resources::Register("Tracer", &BuildTracer);
    Resources::Register("Rocket", &BuildRocket);
    auto& manager = GameObject::Create("Pools").AddComponent<PoolManager>();
    manager.bulletHitFXPool = MakePool("Spark", 600);
    manager.rocketHitFXPool = MakePool("Spark", 100);
    manager.MGBulletPool = MakePool("Tracer", 1100);
    manager.RocketPool = MakePool("Rocket", 100);
    GameObject& wall = GameObject::Create("wall");
    wall.transform().SetPosition({5, 5, 12});
    wall.AddComponent<BoxCollider>().SetSize({30, 30, 2});
    range.gun = &GameObject::Create("gun").AddComponent<Gun>();
    range.gun->pool = rockets ? manager.RocketPool : manager.MGBulletPool;
    range.gun->rockets = rockets;
    range.gun->shotsPerSecond = shotsPerSecond;
    for (int i = 0; i < 120; ++i) range.engine->RunFrame(kFrame);  // two seconds of warm-up
    return range;
}

void RunSteadyFrames(benchmark::State& state, bool rockets, double shotsPerSecond) {
    Range range = MakeRange(rockets, shotsPerSecond);
    const std::uint64_t newBefore = AllocationCounter::Count();
    const std::uint64_t bulletBefore = PhysicsAllocator::HeapAllocations();
    const std::uint64_t firedBefore = range.gun->fired;
    std::int64_t frames = 0;
    for (auto _ : state) {
        range.engine->RunFrame(kFrame);
        ++frames;
    }
    const double count = static_cast<double>(frames);
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - newBefore) / count;
    state.counters["physics_heap_blocks_per_frame"] =
        static_cast<double>(PhysicsAllocator::HeapAllocations() - bulletBefore) / count;
    state.counters["shots_per_second"] =
        static_cast<double>(range.gun->fired - firedBefore) / (count * kFrame);
    state.counters["skipped"] = static_cast<double>(range.gun->skipped);
}

// One iteration is one frame of 1/60 s; 10,000 shots a second is about 167 a frame.
void BM_TenThousandTracersASecond(benchmark::State& state) {
    RunSteadyFrames(state, false, kShotsPerSecond);
}
BENCHMARK(BM_TenThousandTracersASecond)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// 300 rockets a second, each a body that flies, hits the wall and explodes.
void BM_PooledRocketsThroughPhysics(benchmark::State& state) {
    RunSteadyFrames(state, true, 300.0);
}
BENCHMARK(BM_PooledRocketsThroughPhysics)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
