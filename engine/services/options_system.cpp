/*
 * Holds the player's options and key bindings and keeps them in a JSON file. The file is read
 * once, on construction; a later change is clamped, compared with the current values and, if it
 * differs, written whole to a temporary file that then replaces the old one. Bindings take another
 * path: each frame compares the input system's with the last known ones. The static Options calls
 * go to the running engine's system, or to a plain in-memory copy without one.
 */
#include "engine/services/options_system.h"

#include "engine/core/engine.h"
#include "engine/input/binding_set_json.h"
#include "engine/input/input_system.h"
#include "engine/services/settings_system.h"
#include "platform/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

using Json = nlohmann::json;

constexpr const char* kFileName = "options.json";

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

OptionsSystem* Running() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<OptionsSystem>() : nullptr;
}

// The options while no engine runs: a screen built in a test, or start-up.
GameOptions& Unsaved() {
    // Nothing here passes these values on to an OptionsSystem that starts later.
    static GameOptions options;
    return options;
}

// NaN needs its own test: std::clamp would hand it back, and since NaN never equals itself,
// comparing options could not recognise an unchanged value. With limits 0 and 1, 1.7 gives 1 and
// NaN gives the fallback.
float Clamp(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

// Four decimals are finer than any slider, and keep 0.6 from being saved as
// 0.6000000238418579.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4; }

// Leaves `value` alone when the member is absent or of the wrong type, so the caller must pass it
// in holding the default. The range is not checked here; Load clamps afterwards.
void ReadNumber(const Json& root, const char* name, float& value,
                const std::filesystem::path& file) {
    const auto member = root.find(name);
    if (member == root.end()) return;
    if (!member->is_number()) {
        Log::Warning("The option \"", name, "\" in ", Quoted(file),
                     " is not a number; its default is used.");
        return;
    }
    value = static_cast<float>(member->get<double>());
}

// Same contract as ReadNumber. The numbers 0 and 1 are refused too, as JSON keeps them apart from
// booleans.
void ReadFlag(const Json& root, const char* name, bool& value, const std::filesystem::path& file) {
    const auto member = root.find(name);
    if (member == root.end()) return;
    if (!member->is_boolean()) {
        Log::Warning("The option \"", name, "\" in ", Quoted(file),
                     " is not true or false; its default is used.");
        return;
    }
    value = member->get<bool>();
}

// Call it straight after the failing call, before another one can change errno.
std::string ErrnoText() { return std::strerror(errno); }

// Writes `text` to `temp` and flushes it to the disk, so the rename that follows
// never exposes a file whose contents are still in flight. Empty on success.
std::string WriteDurably(const std::filesystem::path& temp, const std::string& text) {
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return ErrnoText();
    // The order matters: fflush hands stdio's buffer to the system, and only then can fsync push
    // it to the disk. The chain stops at the first failure, leaving that call's errno for the next
    // line.
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                         std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
    std::string reason = written ? std::string() : ErrnoText();
    // The file is closed whether or not the write worked, but a close error is reported only if
    // nothing failed earlier, so the first cause is kept.
    if (std::fclose(out) != 0 && written) return ErrnoText();
    return reason;
}

}  // namespace

OptionsSystem::OptionsSystem(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Each early return leaves current_ and bindings_ as they were constructed. Nothing is written
// back here, so a damaged file stays on disk until the next Save.
void OptionsSystem::Load() {
    if (file_.empty()) return;
    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    if (!std::filesystem::exists(status)) return;  // a first run: the defaults, silently
    const auto damaged = [this](std::string_view reason) {
        Log::Error("The options file ", Quoted(file_), " is damaged (", reason,
                   "); the default options are used.");
    };
    if (!std::filesystem::is_regular_file(status)) return damaged("it is not a file");
    std::ifstream in(file_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) return damaged("it cannot be read");
    Json root;
    try {
        // An empty or cut-off file throws here, while valid JSON of another shape, such as [], is
        // caught by the object check below.
        root = Json::parse(text);
    } catch (const Json::exception& failure) {
        return damaged(failure.what());
    }
    if (!root.is_object()) return damaged("it holds no JSON object");

    // Members missing from an older file keep their defaults; unknown ones are
    // left for a newer game.
    GameOptions read;
    ReadNumber(root, "masterVolume", read.masterVolume, file_);
    ReadNumber(root, "musicVolume", read.musicVolume, file_);
    ReadNumber(root, "effectsVolume", read.effectsVolume, file_);
    ReadFlag(root, "pauseOnFocusLoss", read.pauseOnFocusLoss, file_);
    ReadNumber(root, "uiScale", read.uiScale, file_);
    // A file edited by hand can hold any number: a musicVolume of 3 becomes 1 here.
    current_ = Options::Clamped(read);
    if (const auto bindings = root.find("bindings"); bindings != root.end())
        bindings_ = ReadBindings(*bindings, file_);
}

// The input system's bindings win over the ones held here, so loaded bindings must reach it before
// the first frame or they are overwritten, in the file as well.
void OptionsSystem::BeginFrame() {
    InputSystem* input = InputSystem::Current();
    if (!input || input->state().bindings() == bindings_) return;
    bindings_ = input->state().bindings();
    Save();
}

// Compares after clamping: with masterVolume at 1, asking for 1.4 changes nothing, writes nothing
// and returns false. True means the options changed, not that they reached the disk; Save reports
// a failure only in the log.
bool OptionsSystem::Set(const GameOptions& options) {
    const GameOptions clamped = Options::Clamped(options);
    if (clamped == current_) return false;
    current_ = clamped;
    Save();
    return true;
}

void OptionsSystem::Save() const {
    if (file_.empty()) return;
    const Json root = {{"masterVolume", Rounded(current_.masterVolume)},
                       {"musicVolume", Rounded(current_.musicVolume)},
                       {"effectsVolume", Rounded(current_.effectsVolume)},
                       {"pauseOnFocusLoss", current_.pauseOnFocusLoss},
                       {"uiScale", Rounded(current_.uiScale)},
                       {"bindings", WriteBindings(bindings_)}};
    const auto failed = [this](std::string_view reason) {
        Log::Error("The options could not be saved to ", Quoted(file_), " (", reason,
                   "); they hold until the game closes.");
    };
    std::error_code error;
    // A bare file name has no folder to create, and an empty path would be an error.
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), error);
        if (error) return failed(error.message());
    }
    // The process id keeps two running games from writing into one temporary file.
    std::filesystem::path temp = file_;
    // Process 1234 writes options.json.1234.tmp. It sits beside the real file, so the rename stays
    // within one file system.
    temp += "." + std::to_string(::getpid()) + ".tmp";
    if (const std::string reason = WriteDurably(temp, root.dump(4) + "\n"); !reason.empty()) {
        std::filesystem::remove(temp, error);
        return failed(reason);
    }
    // The rename replaces the old file in one step, so a reader finds either the old options or
    // the new ones, never half of each.
    std::filesystem::rename(temp, file_, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return failed(error.message());
    }
}

const GameOptions& Options::Current() {
    const OptionsSystem* running = Running();
    return running ? running->current() : Unsaved();
}

void Options::Set(const GameOptions& options) {
    bool differed = false;
    if (OptionsSystem* running = Running()) {
        differed = running->Set(options);
    } else {
        const GameOptions clamped = Clamped(options);
        differed = clamped != Unsaved();
        Unsaved() = clamped;
    }
    // Raised after the new values are stored, so a listener that calls Current() sees them.
    if (differed) changed.Raise();
}

GameOptions Options::Clamped(const GameOptions& options) {
    const GameOptions defaults;
    // Starting from a copy carries over the members that have no range, such as pauseOnFocusLoss.
    GameOptions clamped = options;
    clamped.masterVolume = Clamp(options.masterVolume, 0.0f, 1.0f, defaults.masterVolume);
    clamped.musicVolume = Clamp(options.musicVolume, 0.0f, 1.0f, defaults.musicVolume);
    clamped.effectsVolume = Clamp(options.effectsVolume, 0.0f, 1.0f, defaults.effectsVolume);
    clamped.uiScale = Clamp(options.uiScale, kMinUiScale, kMaxUiScale, defaults.uiScale);
    return clamped;
}

// An empty path means the options are neither loaded nor saved. A missing config folder is passed
// on as empty, because joining it with the file name would give a relative path in the working
// directory.
std::unique_ptr<OptionsSystem> MakeOptionsSystem(const EngineOptions& options) {
    if (options.optionsForRunOnly) return std::make_unique<OptionsSystem>(std::filesystem::path{});
    if (!options.optionsFile.empty()) return std::make_unique<OptionsSystem>(options.optionsFile);
    const std::filesystem::path folder = UserConfigDirectory();
    return std::make_unique<OptionsSystem>(folder.empty() ? folder : folder / kFileName);
}
