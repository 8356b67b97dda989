// "Ocean 1" mid-fight, headless: the destroyer parked abeam of the player's
// starboard guns with every gun of both ships firing, the pools cycling. One
// iteration is one mission frame of 1/50 s (the game logic, physics and
// pools; no drawing). Its allocation count is the steady frame's: the goal
// is none.
#include "bench/allocation_counter.h"

#include "app/sim_script.h"
#include "app/sim_session.h"
#include "content/sea/vessel_templates.h"
#include "engine/physics/physics_allocator.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/transform.h"
#include "progress/store_keys.h"
#include "ship/weapon.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 0.02;

std::unique_ptr<SimSession> StartFight() {
    SimSession::Setup setup;
    setup.scene = "Ocean 1";
    setup.frameSeconds = kFrame;
    auto prefs = MakeMemoryPrefs();
    prefs->SetInt(StoreKeys::Gems, 0);
    for (const char* gun : StoreKeys::Guns) prefs->SetInt(gun, 6);  // 12 shots a second
    auto session = std::make_unique<SimSession>(setup, std::move(prefs));
    session->Start();
    session->RunFor(0.1);
    GameObject* ship = GameObject::Find(VesselNames::PlayerShip);
    GameObject* destroyer = GameObject::Find(VesselNames::Destroyer);
    if (ship && destroyer)
        destroyer->transform().SetPosition(ship->transform().position() + Vector3{25, 0, 0});
    std::string error;
    const auto steps = ParseSimScript("axis AimX 1; wait 3", error);  // every pool has cycled
    for (const SimStep& step : steps.value_or(std::vector<SimStep>{})) session->Apply(step, error);
    return session;
}

int FiringWeapons() {
    std::vector<Brinora::Weapon*> weapons;
    GameObject::FindObjectsOfType(weapons);
    int firing = 0;
    for (const Brinora::Weapon* weapon : weapons) firing += weapon->firing ? 1 : 0;
    return firing;
}

void BM_OceanFightMissionFrame(benchmark::State& state) {
    auto session = StartFight();
    const std::uint64_t newBefore = AllocationCounter::Count();
    const std::uint64_t bulletBefore = PhysicsAllocator::HeapAllocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        session->RunFrames(1);
        ++frames;
    }
    const double count = static_cast<double>(frames);
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - newBefore) / count;
    state.counters["physics_heap_blocks_per_frame"] =
        static_cast<double>(PhysicsAllocator::HeapAllocations() - bulletBefore) / count;
    state.counters["weapons_firing"] = FiringWeapons();
}
BENCHMARK(BM_OceanFightMissionFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
