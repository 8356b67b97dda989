// How fast the headless runner plays a mission with the bot at the controls,
// as `ovela-sim --bot` does: mission seconds per wall second, counted from
// the mission's first frame to its decision (loading the scene is left out).
// The baseline is the same mission with nobody at the controls, for as long
// as the bot's run lasted, which shows what the bot's thinking costs. Each
// iteration plays a new seed, so the figure is over several fights.
#include "app/sea_bot.h"
#include "app/sim_session.h"
#include "platform/prefs.h"
#include "progress/store_keys.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

// The runner's own default step.
constexpr double kFrame = 0.02;
// Ten minutes of mission: a run still undecided then is cut off.
constexpr long long kMaxFrames = 30'000;

std::unique_ptr<SimSession> StartMission(const std::string& scene, std::uint32_t seed) {
    SimSession::Setup setup;
    setup.scene = scene;
    setup.frameSeconds = kFrame;
    setup.seed = seed;
    auto prefs = MakeMemoryPrefs();
    prefs->SetInt(StoreKeys::Gems, 0);
    prefs->SetInt(StoreKeys::GameplayTutorialDone, 1);
    auto session = std::make_unique<SimSession>(setup, std::move(prefs));
    session->Start();
    return session;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(benchmark::State& state, double missionSeconds, double wallSeconds, int decided) {
    state.counters["mission_seconds_played"] = missionSeconds;
    state.counters["mission_seconds_per_wall_second"] =
        wallSeconds > 0.0 ? missionSeconds / wallSeconds : 0.0;
    state.counters["runs_decided"] = decided;
}

void BM_BotPlaysMission(benchmark::State& state, const std::string& scene) {
    double missionSeconds = 0.0;
    double wallSeconds = 0.0;
    int decided = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = StartMission(scene, seed++);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        const BotRun run = PlayWithBot(*session, kMaxFrames);
        wallSeconds += SecondsSince(start);
        missionSeconds += run.seconds;
        decided += run.decided ? 1 : 0;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    Report(state, missionSeconds, wallSeconds, decided);
}

void BM_IdlePlayerPlaysMission(benchmark::State& state, const std::string& scene) {
    double missionSeconds = 0.0;
    double wallSeconds = 0.0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // As long as the bot's run of the same seed: the same fight's length,
        // without the bot.
        long long frames = 0;
        {
            auto probe = StartMission(scene, seed);
            frames = static_cast<long long>(PlayWithBot(*probe, kMaxFrames).seconds / kFrame);
        }
        auto session = StartMission(scene, seed++);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        session->RunFrames(frames);
        wallSeconds += SecondsSince(start);
        missionSeconds += static_cast<double>(frames) * kFrame;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    Report(state, missionSeconds, wallSeconds, 0);
}

BENCHMARK_CAPTURE(BM_IdlePlayerPlaysMission, ocean_1_baseline, std::string("Ocean 1"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_BotPlaysMission, ocean_1, std::string("Ocean 1"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_IdlePlayerPlaysMission, ocean_5_baseline, std::string("Ocean 5"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_BotPlaysMission, ocean_5, std::string("Ocean 5"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
