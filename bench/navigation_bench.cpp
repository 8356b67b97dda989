// Navigation costs: building the mesh of each real ocean as its scene loads
// it, building that of a mission-sized sea with islands (tiled, beside the
// one-tile build it replaced), a 2 km sea, the frame in
// which an obstacle joins the 2 km sea (beside a whole rebuild) and the one
// tile built for it on the worker, and planning paths across the sea (the
// agent's SetDestination: nearest polygons, Detour path, corners), median and
// 99th percentile. The builds use threads, so they are timed on the wall
// clock: the main thread's CPU time would leave the helpers' work out.
#include "app/sim_session.h"
#include "engine/core/engine.h"
#include "engine/core/usable_cores.h"
#include "engine/navigation/navigation_world.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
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
    sea.SetLayer(LayerMask::NameToLayer(Layers::Water));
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

// A 2 km square sea with 40 islands scattered on it, the same in every run.
constexpr float kBigSeaHalf = 1000.0f;
void BuildBigSea() {
    GameObject& sea = GameObject::Create("sea");
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-kBigSeaHalf, 0, -kBigSeaHalf},
                      {-kBigSeaHalf, 0, kBigSeaHalf},
                      {kBigSeaHalf, 0, kBigSeaHalf},
                      {kBigSeaHalf, 0, -kBigSeaHalf}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    sea.AddComponent<MeshCollider>().SetMesh(mesh);
    sea.AddComponent<NavMeshSource>();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-kBigSeaHalf + 60, kBigSeaHalf - 60);
    std::uniform_real_distribution<float> size(15, 60);
    for (int i = 0; i < 40; ++i) {
        GameObject& land = GameObject::Create("island");
        land.transform().SetPosition({place(random), 0, place(random)});
        land.transform().SetRotation(Quaternion::Euler(0, size(random) * 3.0f, 0));
        land.AddComponent<BoxCollider>().SetSize({size(random), 10, size(random)});
        land.AddComponent<NavMeshSource>().walkable = false;
    }
}

std::unique_ptr<Engine> MakeEngine(const char* scene = "Sea") {
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>(SystemTime{});
    options.build = {{"Sea", &BuildSea}, {"Big sea", &BuildBigSea}};
    auto engine = std::make_unique<Engine>(std::move(options));
    engine->LoadScene(scene);
    return engine;
}

// The build as it was: 0.5 m cells in one tile, on one thread.
NavMeshBuildSettings OneTile(float cellSize) {
    NavMeshBuildSettings settings;
    settings.cellSize = cellSize;
    settings.tileSize = 2.0f * kSeaHalf;  // the whole sea
    return settings;
}

// The mesh of "Ocean N" (N the argument), rebuilt from the sources its scene
// placed: its islands, rocks and sea, on the threads a load uses.
void BM_BuildRealOcean(benchmark::State& state) {
    SimSession::Setup setup;
    setup.scene = "Ocean " + std::to_string(state.range(0));
    SimSession session(setup, MakeMemoryPrefs());
    if (!session.Start()) {
        state.SkipWithError("the ocean's scene did not load");
        return;
    }
    for (auto _ : state) NavMesh::Rebuild();
    state.counters["polygons"] = NavMesh::polygonCount();
    state.counters["tiles"] = NavigationWorld::Current().tileCount();
    state.counters["cores"] = UsableCores();
}
BENCHMARK(BM_BuildRealOcean)
    ->DenseRange(1, 5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Arg 0: the tiled build (default settings); 1: one tile of 1 m cells;
// 2: one tile of 0.5 m cells (the baseline).
void BM_BuildMissionSea(benchmark::State& state) {
    auto engine = MakeEngine();
    if (state.range(0) == 1) NavMesh::SetBuildSettings(OneTile(1.0f));
    if (state.range(0) == 2) NavMesh::SetBuildSettings(OneTile(0.5f));
    for (auto _ : state) NavMesh::Rebuild();
    state.counters["polygons"] = NavMesh::polygonCount();
    state.counters["tiles"] = NavigationWorld::Current().tileCount();
}
BENCHMARK(BM_BuildMissionSea)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void BM_BuildTwoKilometreSea(benchmark::State& state) {
    auto engine = MakeEngine("Big sea");
    for (auto _ : state) NavMesh::Rebuild();
    state.counters["polygons"] = NavMesh::polygonCount();
    state.counters["tiles"] = NavigationWorld::Current().tileCount();
}
BENCHMARK(BM_BuildTwoKilometreSea)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The frame in which a rock joins the 2 km sea (gathering the sources and
// handing its tiles to the worker), then the worker's wait and the swap.
// Baseline: the whole rebuild such a change cost before.
void BM_FrameAddingAnObstacleToTheTwoKilometreSea(benchmark::State& state) {
    auto engine = MakeEngine("Big sea");
    const bool wholeRebuild = state.range(0) == 1;
    int i = 0;
    for (auto _ : state) {
        GameObject& rock = GameObject::Create("rock");
        rock.transform().SetPosition(
            {static_cast<float>(i++ % 20) * 64.0f - 600.0f + 30.0f, 0, 30});
        rock.AddComponent<BoxCollider>().SetSize({8, 8, 8});
        rock.AddComponent<NavMeshSource>().walkable = false;
        if (wholeRebuild) NavMesh::Rebuild();
        engine->RunFrame(0.02);
        state.PauseTiming();
        NavigationWorld::Current().WaitForWorker();
        engine->RunFrame(0.02);
        Destroy(rock);
        engine->RunFrame(0.02);
        NavigationWorld::Current().WaitForWorker();
        engine->RunFrame(0.02);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameAddingAnObstacleToTheTwoKilometreSea)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// The worker's rebuild of the tiles a rock touches in the mission sea (one
// 64 m tile beside the central island), from the end of the frame that
// handed them over to the moment they are ready to swap in.
void BM_WorkerRebuildsTheTouchedTile(benchmark::State& state) {
    auto engine = MakeEngine();
    NavigationWorld& world = NavigationWorld::Current();
    std::uint64_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject& rock = GameObject::Create("rock");
        rock.transform().SetPosition({40, 0, 40});
        rock.AddComponent<BoxCollider>().SetSize({8, 8, 8});
        rock.AddComponent<NavMeshSource>().walkable = false;
        const std::uint64_t before = world.tilesBuilt();
        engine->RunFrame(0.02);
        state.ResumeTiming();
        world.WaitForWorker();
        state.PauseTiming();
        engine->RunFrame(0.02);
        tiles += world.tilesBuilt() - before;
        Destroy(rock);
        engine->RunFrame(0.02);
        world.WaitForWorker();
        engine->RunFrame(0.02);
        state.ResumeTiming();
    }
    state.counters["tiles_per_change"] =
        static_cast<double>(tiles) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorkerRebuildsTheTouchedTile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

// Arg 0: the tiled mesh; 1: one tile of 0.5 m cells (the baseline).
void BM_PlanAcrossTheSea(benchmark::State& state) {
    auto engine = MakeEngine();
    if (state.range(0) == 1) {
        NavMesh::SetBuildSettings(OneTile(0.5f));
        NavMesh::Rebuild();
    }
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
BENCHMARK(BM_PlanAcrossTheSea)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();
