// "Ocean 1" mid-mission with 20 whales in pods, headless: the authored pods
// topped up with more pods of the same whale on the first pod's loop, half of
// the whales hurt (so their pointers blink and their health bars show), beside the same 20 whales
// with the marker layer taken away. One iteration is one mission frame of 1/50 s: game logic,
// physics and the markers' placement, no drawing. Reports the frame's median and 99th percentile
// and heap allocations per steady frame (the goal is none).
#include "bench/allocation_counter.h"

#include "app/sim_session.h"
#include "content/sea/whale_templates.h"
#include "mission/health.h"
#include "mission/whale_behaviour.h"
#include "mission/whale_group.h"
#include "mission/whale_healer.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "progress/store_keys.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 0.02;
constexpr int kWhales = 20;
constexpr int kPodSize = 4;
constexpr int kHurtDamage = 12;  // of a whale's 30: hurt, far from dead

std::vector<Brinora::WhaleBehaviour*> Whales() {
    std::vector<Brinora::WhaleBehaviour*> whales;
    GameObject::FindObjectsOfType(whales);
    return whales;
}

// More pods on the first pod's loop, each starting further along it.
void TopUpTo20Whales() {
    const GameObject* original = Resources::Load(WhaleNames::Whale);
    GameObject* route = GameObject::Find("Pod 1 Route");
    if (!original || !route) return;
    int missing = kWhales - static_cast<int>(Whales().size());
    for (int pod = 0; missing > 0; ++pod) {
        auto& group = GameObject::Create("Bench Pod " + std::to_string(pod + 1))
                          .AddComponent<Brinora::WhaleGroup>();
        group.WayPointParent = route->transform();
        const Vector3 start = route->transform().position() + Vector3{-30.0f * (pod + 1), 0, 20.0f};
        for (int i = 0; i < kPodSize && missing > 0; ++i, --missing) {
            const Vector3 station{8.0f * (i % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>(i), 0.0f,
                                  -10.0f * static_cast<float>(i)};
            auto& whale = Instantiate(*original->GetComponent<Brinora::WhaleBehaviour>(),
                                      start + station, Quaternion::identity());
            whale.offset = i == 0 ? Vector3{} : station;
            group.whales.emplace_back(whale);
        }
    }
}

std::unique_ptr<SimSession> StartMission(bool withMarkers) {
    SimSession::Setup setup;
    setup.scene = "Ocean 1";
    setup.frameSeconds = kFrame;
    auto prefs = MakeMemoryPrefs();
    prefs->SetInt(StoreKeys::Gems, 0);
    prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);  // the mission runs from its first frame
    auto session = std::make_unique<SimSession>(setup, std::move(prefs));
    session->Start();
    session->RunFor(0.1);
    if (!withMarkers) {
        if (GameObject* layer = GameObject::Find("WorldUI")) Destroy(*layer);
        session->RunFrames(1);
    }
    TopUpTo20Whales();
    session->RunFor(2.0);  // every pod started and swimming
    // Held hurt for the whole run: no bleeding to death and no healing zone,
    // so every frame measured has the same 20 whales and 10 bars.
    std::vector<Brinora::WhaleHealer*> healers;
    GameObject::FindObjectsOfType(healers);
    for (Brinora::WhaleHealer* healer : healers) Destroy(healer->gameObject());
    bool hurt = false;
    for (Brinora::WhaleBehaviour* whale : Whales()) {
        if (!(hurt = !hurt)) continue;
        whale->bleedOffSpeed = 0.0f;
        whale->GetComponent<Health>()->Damage(kHurtDamage);
    }
    session->RunFor(3.0);  // the bars made and the pointers blinking
    return session;
}

void RunMission(benchmark::State& state, bool withMarkers) {
    auto session = StartMission(withMarkers);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    state.counters["whales"] = static_cast<double>(Whales().size());
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session->RunFrames(1);
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        if (micros.size() < micros.capacity()) micros.push_back(took.count());
    }
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    const double frames = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["whales_at_end"] = static_cast<double>(Whales().size());
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

// Baseline: the same mission and whales, with no marker layer at all.
void BM_MissionFrameOf20WhalesWithoutMarkers(benchmark::State& state) { RunMission(state, false); }
BENCHMARK(BM_MissionFrameOf20WhalesWithoutMarkers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_MissionFrameOf20WhalesWithPointersAndHealthBars(benchmark::State& state) {
    RunMission(state, true);
}
BENCHMARK(BM_MissionFrameOf20WhalesWithPointersAndHealthBars)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
