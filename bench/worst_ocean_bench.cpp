// The hardest ocean at its fullest, headless: "Ocean 5" once its spawner has
// brought in every whaler it allows at once, beside its patrols, escorts and
// helicopters, with the player's guns firing and the company's guns firing
// back. "Ocean 1" at its own fullest, played the same way, is the baseline.
// One iteration is one mission frame of 1/50 s (game logic, physics and
// pools; no drawing); each frame is timed on its own, so the median and the
// 99th percentile are reported beside the mean. The allocation counts are the
// steady frame's: the goal is none.
#include "bench/allocation_counter.h"

#include "app/sim_script.h"
#include "app/sim_session.h"
#include "content/sea/ocean_table.h"
#include "content/sea/vessel_templates.h"
#include "engine/physics/physics_allocator.h"
#include "mission/enemy_spawner.h"
#include "mission/game_manager.h"
#include "mission/health.h"
#include "mission/helicopter.h"
#include "mission/whaler_ai.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/transform.h"
#include "progress/store_keys.h"
#include "ship/pool_handler.h"
#include "ship/weapon.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 0.02;
// 30 s of mission: long enough for whalers to harpoon, reel and run.
constexpr int kSampledFrames = 1500;
// The spawner's pace brings the last whaler in well before this.
constexpr double kLongestWaitSeconds = 180.0;
// Hit points no gun of the mission takes off in the sampled frames.
constexpr int kUnsinkable = 1'000'000'000;

template <typename T>
int CountOf() {
    std::vector<T*> found;
    GameObject::FindObjectsOfType(found);
    return static_cast<int>(found.size());
}

// The player's ship and the company's vessels take their hits but do not
// sink, so nobody leaves the fight by dying while it is measured. Whales stay
// as they are: the whalers' harpooning is part of the load.
void MakeVesselsUnsinkable() {
    std::vector<Health*> healths;
    GameObject::FindObjectsOfType(healths);
    for (Health* health : healths) {
        const GameObject& object = health->gameObject();
        if (object.name() != VesselNames::PlayerShip && !object.CompareTag(VesselNames::EnemyTag))
            continue;
        health->SetMaxHealth(kUnsinkable);
        health->currHealth = kUnsinkable;
    }
}

// The company's patrols and escorts, wherever the row put them, brought to a
// ring around the player's ship, so their guns and the helicopters that follow
// them join the fight instead of sailing out of range.
void BringFleetAlongside() {
    GameObject* ship = GameObject::Find(VesselNames::PlayerShip);
    if (!ship) return;
    const Vector3 centre = ship->transform().position();
    constexpr float kRing = 35.0f;  // metres: inside every company gun's reach
    int placed = 0;
    for (const char* kind : {VesselNames::Destroyer, VesselNames::Escort}) {
        for (std::size_t i = 0; i < 4; ++i) {
            GameObject* vessel = GameObject::Find(NthName(kind, i));
            if (!vessel) continue;
            const float angle = 0.8f + 1.6f * static_cast<float>(placed++);
            vessel->transform().SetPosition(
                centre + Vector3{kRing * std::cos(angle), 0, kRing * std::sin(angle)});
        }
    }
}

EnemySpawner* WhalerSpawner() {
    GameObject* object = GameObject::Find("WhalerSpawner");
    return object ? object->GetComponent<EnemySpawner>() : nullptr;
}

bool Decided() {
    const GameManager* manager = GameManager::instance.get();
    return manager && manager->decided();
}

// The fight with the guns of both sides firing and, once the spawner has as
// many whalers out as it may, every pool's objects cycling.
std::unique_ptr<SimSession> StartFullestFight(const std::string& scene) {
    SimSession::Setup setup;
    setup.scene = scene;
    setup.frameSeconds = kFrame;
    auto prefs = MakeMemoryPrefs();
    prefs->SetInt(StoreKeys::Gems, 0);
    prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);              // the fight starts at once
    for (const char* gun : StoreKeys::Guns) prefs->SetInt(gun, 6);  // 12 shots a second
    auto session = std::make_unique<SimSession>(setup, std::move(prefs));
    session->Start();
    session->RunFor(0.1);
    std::string error;
    const auto steps = ParseSimScript("axis AimX 1", error);  // the guns fire abeam
    for (const SimStep& step : steps.value_or(std::vector<SimStep>{})) session->Apply(step, error);
    const EnemySpawner* spawner = WhalerSpawner();
    for (double waited = 0.0; spawner && waited < kLongestWaitSeconds && !Decided();
         waited += kFrame) {
        MakeVesselsUnsinkable();
        if (spawner->enemiesActive >= spawner->maxEnemies) break;
        session->RunFrames(1);
    }
    MakeVesselsUnsinkable();
    BringFleetAlongside();
    session->RunFor(3.0);  // every pool has cycled
    return session;
}

// Every gun of either side in the sea now, held so that one that leaves with
// its whaler reads as absent.
std::vector<Ref<Brinora::Weapon>> AllWeapons() {
    std::vector<Brinora::Weapon*> found;
    GameObject::FindObjectsOfType(found);
    return {found.begin(), found.end()};
}

int FiringWeapons(const std::vector<Ref<Brinora::Weapon>>& weapons) {
    int firing = 0;
    for (const Ref<Brinora::Weapon>& weapon : weapons) firing += weapon && weapon->firing ? 1 : 0;
    return firing;
}

// Share of all pooled objects in use now.
double PooledInUse() {
    std::vector<Brinora::PoolHandler*> pools;
    GameObject::FindObjectsOfType(pools);
    double used = 0.0;
    double made = 0.0;
    for (const Brinora::PoolHandler* pool : pools) {
        for (const Ref<GameObject>& object : pool->pool) {
            made += 1.0;
            if (object && object->activeSelf()) used += 1.0;
        }
    }
    return made > 0.0 ? used / made : 0.0;
}

double Percentile(std::vector<double>& samples, double share) {
    const auto at = static_cast<std::ptrdiff_t>(share * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + at, samples.end());
    return samples[static_cast<std::size_t>(at)];
}

void BM_FullestFightMissionFrame(benchmark::State& state, const std::string& scene) {
    auto session = StartFullestFight(scene);
    const EnemySpawner* spawner = WhalerSpawner();
    state.counters["whalers_at_start"] = spawner ? spawner->enemiesActive : 0;
    state.counters["whalers_allowed"] = spawner ? spawner->maxEnemies : 0;
    const std::vector<Ref<Brinora::Weapon>> weapons = AllWeapons();
    std::int64_t firingFrames = 0;  // a gun's frames with its trigger held, summed over guns
    std::vector<double> frameMicroseconds;
    frameMicroseconds.reserve(kSampledFrames);
    const std::uint64_t newBefore = AllocationCounter::Count();
    const std::uint64_t bulletBefore = PhysicsAllocator::HeapAllocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session->RunFrames(1);
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        frameMicroseconds.push_back(took.count());
        firingFrames += FiringWeapons(weapons);
    }
    const double frames = static_cast<double>(frameMicroseconds.size());
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - newBefore) / frames;
    state.counters["physics_heap_blocks_per_frame"] =
        static_cast<double>(PhysicsAllocator::HeapAllocations() - bulletBefore) / frames;
    state.counters["whalers_at_end"] = CountOf<Brinora::WhalerAI>();
    // Destroyers, escorts, helicopters and whalers alike.
    state.counters["company_vessels"] =
        static_cast<double>(GameObject::FindGameObjectsWithTag(VesselNames::EnemyTag).size());
    state.counters["helicopters"] = CountOf<Brinora::Helicopter>();
    state.counters["pooled_in_use"] = PooledInUse();
    state.counters["weapons"] = static_cast<double>(weapons.size());
    state.counters["weapons_firing_mean"] = static_cast<double>(firingFrames) / frames;
    state.counters["decided"] = Decided() ? 1 : 0;
    state.counters["median_us"] = Percentile(frameMicroseconds, 0.5);
    state.counters["p99_us"] = Percentile(frameMicroseconds, 0.99);
}
BENCHMARK_CAPTURE(BM_FullestFightMissionFrame, ocean_1_baseline, std::string("Ocean 1"))
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSampledFrames);
BENCHMARK_CAPTURE(BM_FullestFightMissionFrame, ocean_5, std::string("Ocean 5"))
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSampledFrames);

}  // namespace

BENCHMARK_MAIN();
