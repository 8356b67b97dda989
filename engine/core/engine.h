#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/core/engine_system.h"
#include "engine/services/browser_backend.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/scene.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class World;

struct EngineOptions {
    BuildList build;
    std::vector<TemplateEntry> templates;
    std::unique_ptr<Prefs> prefs;  // an in-memory store when empty
    std::unique_ptr<Clock> clock;  // the system clock when empty
    std::uint32_t seed = 1;        // seeds the one random source
    // Backends of sound and of the browser; recording ones when empty (tests,
    // headless runs): see AudioSystem::recording and BrowserSystem::recording.
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<BrowserBackend> browser;
    // Settings files read in order, each overriding the ones before member by
    // member; when empty, content/settings.json and then the user's settings.json.
    std::vector<std::filesystem::path> settingsFiles;
    // A JSON object applied over the files, e.g. {"gamesServiceOffline": true}.
    std::string settingsOverrides;
    // The games service's boards file; when empty, games.sqlite beside a store
    // kept in a file, else boards in memory.
    std::filesystem::path gamesServiceFile;
    // The player's options (platform/options.h); when empty, options.json in the
    // user's config folder, or none (options kept for the run only) if that is unknown.
    std::filesystem::path optionsFile;
    // Keeps the options for this run only, read from and saved to no file
    // (tests, which must neither see nor change the player's).
    bool optionsForRunOnly = false;
};

// The running engine: owns the world of objects, the services behind the
// platform's static accessors (store, clock, random) and the frame loop. One
// engine exists at a time; the app and tests create it, game code never sees it.
class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Loads a scene of the build at once, outside any frame: for start-up.
    // Returns false (with an error logged) if the build has no such scene.
    bool LoadScene(std::string_view name);
    // Runs one frame in which `realSeconds` of real time passed.
    void RunFrame(double realSeconds);

    // Destroys every object (their OnDisable and OnDestroy run, and may still
    // write to the store), then hands the store back: a test restarts the game
    // on the same store with it. The engine is unusable afterwards.
    std::unique_ptr<Prefs> Shutdown();

    Prefs& prefs() { return *prefs_; }
    Clock& clock() { return *clock_; }
    World& world() { return *world_; }

    // The first system of type S, or nullptr.
    template <class S>
    S* GetSystem() const {
        for (const auto& system : systems_) {
            if (auto* match = dynamic_cast<S*>(system.get())) return match;
        }
        return nullptr;
    }
    template <class S>
    S& AddSystem(std::unique_ptr<S> system) {
        S& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }

    static Engine& Current();
    static bool HasCurrent();

private:
    void AddDefaultSystems(EngineOptions& options);
    void NotifySceneLoaded();

    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Clock> clock_;
    // Systems outlive the world: objects leaving it may still call into them.
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<World> world_;
};
