/*
 * Drives the game frame by frame and keeps the current engine, through which the static store and
 * clock accessors work. Construction prepares services and systems before the world; scenes are
 * then loaded and RunFrame called repeatedly. Shutdown gives the store away, so no frame may
 * follow it.
 */
#include "engine/core/engine.h"

#include "engine/core/frame_clock.h"
#include "engine/core/world.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/device.h"
#include "platform/log.h"

#include <utility>

namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options)
    : prefs_(options.prefs ? std::move(options.prefs) : MakeMemoryPrefs()),
      clock_(options.clock ? std::move(options.clock) : MakeSystemClock()) {
    if (current)
        Log::Error("A second engine was created while one runs; the newer one takes over.");
    // Set before the systems and the world are made, so their construction can already reach this
    // engine.
    current = this;
    FrameClock::Reset();
    Random::Seed(options.seed);
    AddDefaultSystems(options);
    world_ = std::make_unique<World>(std::move(options.build), std::move(options.templates));
    world_->SetSceneLoadedListener([this] { NotifySceneLoaded(); });
}

void Engine::NotifySceneLoaded() {
    // Between scenes the save is at rest: its file becomes the last good copy.
    if (auto* file = dynamic_cast<SqlitePrefs*>(prefs_.get())) file->Settle();
    for (auto& system : systems_) system->SceneLoaded();
}

Engine::~Engine() {
    // The world goes while the systems and `current` still exist, since departing objects may use
    // both.
    world_.reset();
    // An older engine must not clear the pointer of a newer one.
    if (current == this) current = nullptr;
}

std::unique_ptr<Prefs> Engine::Shutdown() {
    world_->DestroyEverything();
    return std::move(prefs_);
}

Engine& Engine::Current() { return *current; }

bool Engine::HasCurrent() { return current != nullptr; }

bool Engine::LoadScene(std::string_view name) {
    const int index = world_->SceneIndex(name);
    if (index < 0) {
        Log::Error("Scene \"", name, "\" is not in the build.");
        return false;
    }
    return world_->LoadSceneNow(index);
}

void Engine::RunFrame(double realSeconds) {
    World& world = *world_;
    FrameClock::BeginFrame(realSeconds);
    for (auto& system : systems_) system->BeginFrame();
    // Starts first, so a component created last frame starts before its first fixed step.
    world.RunPendingStarts();
    // With a step of 0.02 s, a 0.05 s frame runs two steps and carries 0.01 s over; a short frame
    // may run none.
    while (FrameClock::BeginFixedStep()) {
        world.RunFixedUpdates();
        for (auto& system : systems_) system->FixedStep();
        FrameClock::EndFixedStep();
        // Components created during this step start before the next one.
        world.RunPendingStarts();
    }
    world.RunPendingStarts();
    world.RunUpdates();
    world.ResumeRoutines();
    world.RunLateUpdates();
    for (auto& system : systems_) system->EndOfUpdates();
    world.EndFrame();
}

Prefs& Prefs::Current() { return Engine::Current().prefs(); }

Clock& Clock::Current() { return Engine::Current().clock(); }
