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
#include <vector>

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

// A stack of `depth` nested panels with a button on top, as the pointer
// finds them over the map's column; the graphics, bottom first.
std::vector<Graphic*> BuildPanelStack(std::int64_t depth) {
    Screen::SetSize(1280, 720);
    GameObject& canvas = GameObject::Create("canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    std::vector<Graphic*> graphics;
    Transform* parent = &canvas.transform();
    for (std::int64_t i = 0; i < depth; ++i) {
        GameObject& panel = GameObject::Create("panel");
        panel.transform().SetParent(parent, false);
        panel.AddComponent<RectTransform>().Stretch(4.0f);
        graphics.push_back(&panel.AddComponent<Image>());
        parent = &panel.transform();
    }
    GameObject& button = GameObject::Create("button");
    button.transform().SetParent(parent, false);
    button.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {}, {200, 60});
    graphics.push_back(&button.AddComponent<Image>());
    button.AddComponent<Button>();
    return graphics;
}

constexpr Vector2 kPointer{640, 360};

// What the pointer would press over that stack: the hover look asks several
// times a second, and on every move.
void BM_PointerHitTest(benchmark::State& state) {
    auto engine = MakeEngine();
    BuildPanelStack(state.range(0));
    engine->RunFrame(0.02);
    benchmark::DoNotOptimize(PointerRouter::HitTest(kPointer));  // warms its storage

    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PointerRouter::HitTest(kPointer).button);
        ++calls;
    }
    state.counters["allocations_per_call"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_PointerHitTest)->Arg(4)->Arg(16);

// The baseline: only asking each graphic of the same stack whether the point
// lies on it, the least any hit test does; the difference is the ordering and
// the walk up to each one's button.
void BM_PointerOnEachGraphicOnly(benchmark::State& state) {
    auto engine = MakeEngine();
    const std::vector<Graphic*> graphics = BuildPanelStack(state.range(0));
    engine->RunFrame(0.02);
    for (auto _ : state) {
        int under = 0;
        for (const Graphic* graphic : graphics) {
            under += graphic->GetComponent<RectTransform>()->ContainsScreenPoint(kPointer) ? 1 : 0;
        }
        benchmark::DoNotOptimize(under);
    }
}
BENCHMARK(BM_PointerOnEachGraphicOnly)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
