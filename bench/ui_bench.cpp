// Costs the renderer and the UI pay every frame: finding the main camera
// among a mission's objects, and hit-testing the pointer for the hover look.
#include "bench/allocation_counter.h"

#include "engine/core/engine.h"
#include "engine/ui/pointer_router.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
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

// The pointer over a stack of `range(0)` nested panels with a button on top,
// as it rests over the map's column: the hover look asks what it would press
// several times a second, and on every move.
void BM_PointerHitTest(benchmark::State& state) {
    auto engine = MakeEngine();
    Screen::SetSize(1280, 720);
    GameObject& canvas = GameObject::Create("canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    Transform* parent = &canvas.transform();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& panel = GameObject::Create("panel");
        panel.transform().SetParent(parent, false);
        panel.AddComponent<RectTransform>().Stretch(4.0f);
        panel.AddComponent<Image>();
        parent = &panel.transform();
    }
    GameObject& button = GameObject::Create("button");
    button.transform().SetParent(parent, false);
    button.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {}, {200, 60});
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    engine->RunFrame(0.02);
    benchmark::DoNotOptimize(PointerRouter::HitTest({640, 360}));  // warms its storage

    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PointerRouter::HitTest({640, 360}).button);
        ++calls;
    }
    state.counters["allocations_per_call"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_PointerHitTest)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
