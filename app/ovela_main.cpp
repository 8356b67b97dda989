// ovela: the game. Parses flags, opens the window, starts the engine on the
// player's save and plays until the window closes.
#include "app/launch_options.h"
#include "app/process_signals.h"
#include "content/build_list.h"
#include "content/content_data.h"
#include "content/forced_language.h"
#include "content/synth_clips_maker.h"
#include "engine/core/build_version.h"
#include "engine/core/engine.h"
#include "engine/core/log_file.h"
#include "engine/core/resources_content.h"
#include "engine/desktop/audio_mixer_backend.h"
#include "engine/desktop/desktop_game.h"
#include "engine/services/browser_spawn_backend.h"
#include "engine/store/data_dir.h"
#include "engine/store/data_dir_lock.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/log.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const auto launchedAt = std::chrono::steady_clock::now();
    LaunchParse parse = ParseLaunchOptions(argc, argv);
    if (parse.exitCode) return *parse.exitCode;
    LaunchOptions& options = parse.options;
    options.desktop.launchedAt = launchedAt;
    // The sounds are made in the background from here on, in the time the
    // window's start and the first frames leave free: none of them waits.
    SynthClipsMaker sounds;
    Log::SetVerbose(options.verbose);
    ProcessSignals::IgnoreFileSizeLimit();
    if (!options.contentDir.empty()) SetContentDirectory(options.contentDir);

    const std::filesystem::path dataDir = ResolveDataDir(options.dataDir);
    // Started first, so even a refusal to start is in the file a player sends.
    std::string logError;
    const std::string firstLine = std::string("ovela ") + BuildVersionText() + ", save \"" +
                                  dataDir.string() + "\", content \"" +
                                  ContentDirectory().string() + "\"";
    if (LogFile::Start(LogFile::ResolveFolder(), "ovela", firstLine, logError).empty())
        Log::Warning("No log file: ", logError, ".");

    // Read before anything is built from it: a mission on wrong data would
    // play as nobody designed it.
    std::vector<std::string> dataProblems;
    if (!LoadContentData(dataProblems)) {
        ShowFatalError("Ovela cannot start", DataRefusal(dataProblems));
        return 1;
    }

    // Held until the game ends: a second game on this save would undo this one's changes.
    const DataDirLock::Result saveLock = DataDirLock::Acquire(dataDir);
    if (!saveLock.heldBy.empty()) {
        Log::Error("Ovela cannot start: ", saveLock.heldBy, ".");
        ShowFatalError("Ovela is already running", saveLock.heldBy + ".");
        return 1;
    }
    if (!saveLock.unusable.empty()) {
        ShowFatalError("Ovela cannot start", saveLock.unusable + ".");
        return 1;
    }

    std::string error;
    std::unique_ptr<DesktopGame> game = DesktopGame::Open(options.desktop, error);
    if (!game) {
        ShowFatalError("Ovela cannot start", error);
        return 1;
    }

    EngineOptions engineOptions;
    engineOptions.build = GameBuildList();
    // A launch starts where the build does, at the splash.
    const std::string firstScene = engineOptions.build.front().name;
    engineOptions.templates = GameTemplates();
    // Every write is committed as it happens: closing the window or killing
    // the game loses nothing.
    engineOptions.prefs = OpenPrefsFile(StoreFilePath(dataDir));
    engineOptions.audio = MakeMixerAudioBackend();
    engineOptions.browser = std::make_unique<SpawnBrowserBackend>();
    Engine engine(std::move(engineOptions));
    ForceLanguage(options.language);
    if (options.language.empty()) LoadLanguageForDirectStart(options.scene);
    if (!engine.LoadScene(options.scene.empty() ? firstScene : options.scene)) return 1;
    return game->Run(engine);
}
