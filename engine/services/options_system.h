#pragma once

#include "engine/core/engine_system.h"
#include "engine/input/binding_set.h"
#include "platform/options.h"

#include <filesystem>
#include <memory>

struct EngineOptions;

// The player's options of the running engine (platform/options.h) and their
// bindings of keys and buttons: read once from a JSON file when the engine
// starts, saved to it on every change. The file is theirs, not the progress
// store's, so a restart of the game keeps it. The file
// is replaced whole through a temporary one, so a crash mid-save leaves the old
// options rather than half of the new ones.
class OptionsSystem final : public EngineSystem {
public:
    // Reads `file`; an empty path reads and saves nothing (the options last the run).
    explicit OptionsSystem(std::filesystem::path file);

    const GameOptions& current() const { return current_; }
    const std::filesystem::path& file() const { return file_; }
    // Takes `options` (clamped) and saves them when they differ from the current
    // ones. Returns whether they differed.
    bool Set(const GameOptions& options);

    const BindingSet& bindings() const { return bindings_; }
    // Takes the input's bindings and saves them when they changed: a wait for a
    // binding ends between frames, while events are read.
    void BeginFrame() override;

private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    GameOptions current_;
    BindingSet bindings_ = BindingSet::Defaults();
};

// The options file of `options`, else options.json in the user's config folder.
std::unique_ptr<OptionsSystem> MakeOptionsSystem(const EngineOptions& options);
