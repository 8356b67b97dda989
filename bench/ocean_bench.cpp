// "Ocean 1" mid-fight, headless (see ocean_fight.h for how the fight is held
// together). One iteration is one mission frame of 1/50 s (the game logic,
// physics and pools; no drawing). Its allocation count is the steady frame's:
// the goal is none. The counters say how many weapons shot in each five
// seconds: the least and the mean.
#include "bench/allocation_counter.h"
#include "bench/ocean_fight.h"

#include "engine/audio/audio_recording_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_allocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

using namespace OceanFight;

void BM_OceanFightMissionFrame(benchmark::State& state) {
    auto session = StartFight();
    ShotTally tally;
    std::uint64_t allocations = 0;
    std::uint64_t physicsBlocks = 0;
    std::int64_t frames = 0;
    std::int64_t shootingSum = 0;
    std::int64_t periods = 0;
    int shootingLeast = 1 << 30;
    int weapons = 0;
    tally.Begin();
    AudioSystem* audio = session->engine().GetSystem<AudioSystem>();
    // What lies outside the timed region (inputs, the tally, parking) runs
    // before each frame, for the frame before it.
    auto betweenFrames = [&] {
        tally.AfterFrame();
        if (frames % kTallyFrames == 0) {
            shootingSum += tally.Shooting();
            shootingLeast = std::min(shootingLeast, tally.Shooting());
            weapons = tally.Weapons();
            ++periods;
            tally.Begin();
        }
        FightHolder::BeforeFrame(frames);
        // The headless runs' stand-in for the mixer writes down every sound;
        // emptied (its capacity kept), it does not grow as the game's own
        // backend never does.
        if (RecordingAudioBackend* recording = audio ? audio->recording() : nullptr)
            recording->Clear();
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (frames > 0) betweenFrames();
        state.ResumeTiming();
        const std::uint64_t newBefore = AllocationCounter::Count();
        const std::uint64_t bulletBefore = PhysicsAllocator::HeapAllocations();
        session->RunFrames(1);
        allocations += AllocationCounter::Count() - newBefore;
        physicsBlocks += PhysicsAllocator::HeapAllocations() - bulletBefore;
        ++frames;
    }
    const double count = static_cast<double>(frames);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / count;
    state.counters["physics_heap_blocks_per_frame"] = static_cast<double>(physicsBlocks) / count;
    state.counters["weapons"] = weapons;
    state.counters["shooting_least"] = periods > 0 ? shootingLeast : 0;
    state.counters["shooting_mean"] =
        periods > 0 ? static_cast<double>(shootingSum) / static_cast<double>(periods) : 0.0;
}
BENCHMARK(BM_OceanFightMissionFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
