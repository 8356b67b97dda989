// The marker layer's cost: a frame of 20 moving targets, each with its pointer
// (half held at an edge, half in view and faded) and its health bar, beside
// the same frame of the same targets without any marker. Reports heap
// allocations per steady frame, which should be 0.
#include "bench/allocation_counter.h"

#include "engine/core/engine.h"
#include "hud/ui_whale.h"
#include "hud/whale_hlth_ui.h"
#include "mission/health.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/tags_and_layers.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

constexpr int kTargets = 20;

// Swims a circle, so every marker moves, crosses the screen edge and scales.
class Circler : public Component {
public:
    float phase = 0.0f;
    void Update() override {
        const float angle = phase + Time::time() * 0.5f;
        transform().SetPosition({std::cos(angle) * 90.0f, 0.0f, 60.0f + std::sin(angle) * 50.0f});
    }
};

struct Sea {
    std::unique_ptr<Engine> engine;
};

template <class Marker>
Marker& AddMarker(Transform& layer) {
    GameObject& object = GameObject::Create("Marker");
    object.transform().SetParent(&layer, false);
    object.AddComponent<RectTransform>().sizeDelta = {40.0f, 40.0f};
    object.AddComponent<Image>();
    return object.AddComponent<Marker>();
}

Sea MakeSea(bool withMarkers) {
    Sea sea;
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>(SystemTime{});
    sea.engine = std::make_unique<Engine>(std::move(options));
    Screen::SetSize(1280, 720);
    GameObject& eye = GameObject::Create("Camera");
    eye.SetTag(Tags::MainCamera);
    eye.AddComponent<Camera>();
    eye.transform().SetPosition({0.0f, 40.0f, -30.0f});
    eye.transform().SetEulerAngles({50.0f, 0.0f, 0.0f});
    GameObject& layer = GameObject::Create("WorldUI");
    layer.AddComponent<Canvas>();
    layer.AddComponent<RectTransform>().Stretch();
    for (int i = 0; i < kTargets; ++i) {
        GameObject& whale = GameObject::Create("Whale");
        whale.AddComponent<Circler>().phase = static_cast<float>(i) * 0.314f;
        auto& health = whale.AddComponent<Health>();
        if (!withMarkers) continue;
        auto& pointer = AddMarker<UIWhale>(layer.transform());
        pointer.disapprInVisRng = true;
        pointer.Init(whale.transform(), true, &health);
        AddMarker<WhaleHlthUI>(layer.transform()).Init(whale.transform(), false, &health);
    }
    for (int i = 0; i < 60; ++i) sea.engine->RunFrame(0.02);
    // Hurt every whale, so the pointers blink and the bars drain through the run.
    std::vector<Health*> healths;
    GameObject::FindObjectsOfType(healths);
    for (Health* health : healths) health->Damage(40);
    for (int i = 0; i < 10; ++i) sea.engine->RunFrame(0.02);
    return sea;
}

void RunFrames(benchmark::State& state, bool withMarkers) {
    Sea sea = MakeSea(withMarkers);
    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        sea.engine->RunFrame(0.02);
        ++frames;
    }
    const auto allocations = static_cast<double>(AllocationCounter::Count() - before);
    state.counters["allocs_per_frame"] = frames > 0 ? allocations / static_cast<double>(frames) : 0;
}

// Baseline: the 20 targets swimming with no marker at all.
void BM_FrameOf20TargetsWithoutMarkers(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_FrameOf20TargetsWithoutMarkers)->Unit(benchmark::kMicrosecond);

void BM_FrameOf20TargetsWithPointersAndHealthBars(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_FrameOf20TargetsWithPointersAndHealthBars)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
