// Frame-loop costs of the engine core: per-component updates, event raises,
// routine resumption and heap allocations in a steady frame.
#include "bench/allocation_counter.h"

#include "engine/core/engine.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/routine.h"
#include "platform/scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

class EmptyUpdate : public Component {
public:
    void Update() override {}
};

// Its routine never finishes: each resumption adds one to the count and suspends again at
// NextFrame, so a started Waiter gives every later frame one resumption to pay for.
class Waiter : public Component {
public:
    int resumes = 0;
    Routine EveryFrame() {
        for (;;) {
            ++resumes;
            co_await NextFrame();
        }
    }
};

class Counter : public Component {
public:
    int heard = 0;
    void Hear(int value) { heard += value; }
};

// Callers make the engine before their objects, since GameObject::Create is handed no engine. The
// fixed clock keeps the system's time out of the runs.
std::unique_ptr<Engine> MakeEngine() {
    EngineOptions options;
    options.clock = std::make_unique<FixedClock>(SystemTime{});
    return std::make_unique<Engine>(std::move(options));
}

void BM_UpdatePerComponent(benchmark::State& state) {
    auto engine = MakeEngine();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("c").AddComponent<EmptyUpdate>();
    // One frame outside the timed loop, so the components' first-frame work stays out of the
    // figure.
    engine->RunFrame(0.016);
    for (auto _ : state) engine->RunFrame(0.016);
    state.SetItemsProcessed(state.iterations() * count);
    // An inverted rate is elapsed time divided by the total: 100 iterations over 10000 components
    // are 1,000,000 updates, so 5 ms in all gives 5e-9 seconds, shown as 5n.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePerComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RaiseEventWith8Listeners(benchmark::State& state) {
    auto engine = MakeEngine();
    Event<int> event;
    for (int i = 0; i < 8; ++i) {
        auto& counter = GameObject::Create("l").AddComponent<Counter>();
        event.AddListener(&counter, &Counter::Hear);
    }
    // One iteration is eight Hear calls, so the time per call is an eighth of the reported figure.
    for (auto _ : state) event.Raise(1);
}
BENCHMARK(BM_RaiseEventWith8Listeners);

void BM_Resume1000RoutinesPerFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < 1000; ++i) {
        auto& waiter = GameObject::Create("w").AddComponent<Waiter>();
        waiter.StartRoutine("tick", waiter.EveryFrame());
    }
    // Also untimed. Each timed frame then resumes 1000 routines, so 50 us a frame means 50 ns a
    // routine.
    engine->RunFrame(0.016);
    for (auto _ : state) engine->RunFrame(0.016);
}
BENCHMARK(BM_Resume1000RoutinesPerFrame)->Unit(benchmark::kMicrosecond);

// A steady frame with updates, fixed steps, routines and events allocates nothing.
void BM_AllocationsPerSteadyFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    Event<int> event;
    for (int i = 0; i < 100; ++i) {
        GameObject& object = GameObject::Create("o");
        object.AddComponent<EmptyUpdate>();
        auto& waiter = object.AddComponent<Waiter>();
        waiter.StartRoutine("tick", waiter.EveryFrame());
        event.AddListener(&object.AddComponent<Counter>(), &Counter::Hear);
    }
    // Warm-up frames, so that lists and buffers which grow on first use do so before the count is
    // read.
    for (int i = 0; i < 10; ++i) engine->RunFrame(0.02);
    // Read after setup, so the 100 objects and their 300 components are not counted; only the
    // difference from here on is reported.
    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine->RunFrame(0.02);
        event.Raise(1);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
