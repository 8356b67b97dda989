// Navigation costs: building the mesh of a mission-sized sea with islands, and
// planning paths across it (the agent's SetDestination: nearest polygons,
// Detour path, corners), median and 99th percentile.
#include "engine/core/engine.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr float kSeaHalf = 200.0f;  // a 400 m square sea
struct Island {
    Vector3 position;
    Vector3 size;
    float yaw;
};
constexpr Island kIslands[] = {
    {{-100, 0, -90}, {40, 12, 30}, 10}, {{-20, 0, -120}, {25, 8, 25}, 40},
    {{90, 0, -100}, {50, 10, 20}, -20}, {{-120, 0, 40}, {30, 15, 45}, 0},
    {{0, 0, 0}, {45, 20, 45}, 30},      {{110, 0, 30}, {20, 6, 60}, 5},
    {{-40, 0, 120}, {60, 10, 25}, -35}, {{80, 0, 130}, {35, 9, 35}, 60},
};

void BuildSea() {
    GameObject& sea = GameObject::Create("sea");
    sea.SetLayer(LayerMask::NameToLayer("Water"));
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-kSeaHalf, 0, -kSeaHalf},
                      {-kSeaHalf, 0, kSeaHalf},
                      {kSeaHalf, 0, kSeaHalf},
                      {kSeaHalf, 0, -kSeaHalf}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    sea.AddComponent<MeshCollider>().SetMesh(mesh);
    sea.AddComponent<NavMeshSource>();
    for (const Island& island : kIslands) {
        GameObject& land = GameObject::Create("island");
        land.transform().SetPosition(island.position);
        land.transform().SetRotation(Quaternion::Euler(0, island.yaw, 0));
        land.AddComponent<BoxCollider>().SetSize(island.size);
        land.AddComponent<NavMeshSource>().walkable = false;
    }
}

std::unique_ptr<Engine> MakeEngine() {
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>(SystemTime{});
    options.build = {{"Sea", &BuildSea}};
    auto engine = std::make_unique<Engine>(std::move(options));
    engine->LoadScene("Sea");
    return engine;
}

void BM_BuildMissionSea(benchmark::State& state) {
    auto engine = MakeEngine();
    for (auto _ : state) NavMesh::Rebuild();
    state.counters["polygons"] = NavMesh::polygonCount();
}
BENCHMARK(BM_BuildMissionSea)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PlanAcrossTheSea(benchmark::State& state) {
    auto engine = MakeEngine();
    GameObject& ship = GameObject::Create("ship");
    auto& agent = ship.AddComponent<NavMeshAgent>();
    engine->RunFrame(0.02);
    // Random pairs of open-water points, the same in every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-kSeaHalf + 5.0f, kSeaHalf - 5.0f);
    std::vector<Vector3> points;
    while (points.size() < 512) {
        Vector3 onMesh;
        const Vector3 wanted{coordinate(random), 0, coordinate(random)};
        if (NavMesh::SamplePosition(wanted, onMesh, 0.5f))
            points.push_back({onMesh.x, 0, onMesh.z});
    }
    std::vector<double> micros;
    micros.reserve(1 << 16);
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ship.transform().SetPosition(points[next % points.size()]);
        engine->RunFrame(0.0);  // the agent settles where it was put
        const Vector3 goal = points[(next * 7 + 3) % points.size()];
        ++next;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(agent.SetDestination(goal));
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["corners_last"] = static_cast<double>(agent.path().corners.size());
}
BENCHMARK(BM_PlanAcrossTheSea)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();
