// Costs the renderer and the UI pay every frame: finding the main camera
// among a mission's objects.
#include "bench/allocation_counter.h"

#include "engine/core/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<Engine> MakeEngine() {
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>(SystemTime{});
    return std::make_unique<Engine>(std::move(options));
}

// The main camera among `range(0)` other objects, created last so the search
// walks them all; a second, switched-off camera shares its tag.
void BM_MainCameraLookup(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("prop");
    GameObject& spare = GameObject::Create("spare camera");
    spare.SetTag(Tags::MainCamera);
    spare.AddComponent<Camera>().SetEnabled(false);
    GameObject& eye = GameObject::Create("main camera");
    eye.SetTag(Tags::MainCamera);
    eye.AddComponent<Camera>();
    engine->RunFrame(0.02);

    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Camera::main());
        ++calls;
    }
    state.counters["allocations_per_call"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_MainCameraLookup)->Arg(10)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
