// Targeting costs: a frame of a targeter with 100 candidates in its volume
// (the physics step with its 100 trigger stays, and the targeter's own step),
// and one nearest-target search over those 100.
#include "engine/core/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags_and_layers.h"
#include "platform/transform.h"
#include "ship/targeter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Brinora::Targeter;

constexpr int kCandidates = 100;

struct Range {
    std::unique_ptr<Engine> engine;
    Targeter* targeter = nullptr;
};

// 100 floating whales spread through a 30 m capsule; the targeter locks one.
Range MakeRange() {
    Range range;
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>(SystemTime{});
    range.engine = std::make_unique<Engine>(std::move(options));
    GameObject& finder = GameObject::Create("finder");
    auto& volume = finder.AddComponent<CapsuleCollider>();
    volume.SetRadius(30.0f);
    volume.SetTrigger(true);
    range.targeter = &finder.AddComponent<Targeter>();
    range.targeter->targetTag = Tags::Whale;
    range.targeter->TrgtAcquireTime = 0.1f;
    for (int i = 0; i < kCandidates; ++i) {
        GameObject& whale = GameObject::Create("whale");
        whale.SetTag(Tags::Whale);
        whale.transform().SetPosition({static_cast<float>(i % 10) * 4.0f - 18.0f, 0.0f,
                                       static_cast<float>(i / 10) * 4.0f - 18.0f});
        whale.AddComponent<BoxCollider>();
        whale.AddComponent<Rigidbody>().SetUseGravity(false);
    }
    for (int i = 0; i < 20; ++i) range.engine->RunFrame(0.02);
    return range;
}

void BM_FrameOfATargeterWith100Candidates(benchmark::State& state) {
    Range range = MakeRange();
    if (range.targeter->targetsInRange.size() != kCandidates || !range.targeter->target()) {
        state.SkipWithError("the candidates did not all enter");
        return;
    }
    for (auto _ : state) range.engine->RunFrame(0.02);  // one physics step per frame
}
BENCHMARK(BM_FrameOfATargeterWith100Candidates)->Unit(benchmark::kMicrosecond);

void BM_NearestOf100Candidates(benchmark::State& state) {
    Range range = MakeRange();
    for (auto _ : state) benchmark::DoNotOptimize(range.targeter->GetNearestTarget());
}
BENCHMARK(BM_NearestOf100Candidates)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
