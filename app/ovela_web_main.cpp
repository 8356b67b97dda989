// ovela in a browser: the same game on the page's canvas. The page
// (engine/web/web_page.js) has loaded the save folder from the browser's
// storage and taken the save's lock before this runs; the flags come from the
// page address's query (?--scene=Ocean%201).
#include "app/launch_options.h"
#include "content/build_list.h"
#include "content/forced_language.h"
#include "content/synth_clips_maker.h"
#include "engine/core/build_version.h"
#include "engine/core/engine.h"
#include "engine/desktop/audio_mixer_backend.h"
#include "engine/desktop/desktop_game.h"
#include "engine/store/data_dir.h"
#include "engine/store/sqlite_prefs.h"
#include "engine/web/browser_tab_backend.h"
#include "platform/log.h"

#include <chrono>
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <memory>
#include <string>

namespace {

// Where web_page.js mounts the browser's storage, and where it put the
// content and the font the game reads.
constexpr const char* kSaveFolder = "/save";
constexpr const char* kContentFolder = "/content";

// Everything the frame callback uses. The browser calls back after main has
// returned, and leaving main unwinds its stack: nothing of the game may live
// there. The page ends the program, so the game is never destroyed.
struct WebGame {
    std::unique_ptr<SynthClipsMaker> sounds;
    std::unique_ptr<DesktopGame> window;
    std::unique_ptr<Engine> engine;
    bool reportedFirstFrame = false;
};
WebGame* game = nullptr;

void RunFrame() {
    const DesktopGame::Step step = game->window->RunFrame(*game->engine);
    if (step == DesktopGame::Step::Drawn) {
        if (!game->reportedFirstFrame) EM_ASM({ Module.firstFrameDrawn(); });
        game->reportedFirstFrame = true;
        EM_ASM({ Module.frameDrawn(); });
    }
    if (step == DesktopGame::Step::Ended) {
        emscripten_cancel_main_loop();
        EM_ASM({ Module.gameEnded($0); }, game->window->exitCode());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto launchedAt = std::chrono::steady_clock::now();
    LaunchParse parse = ParseLaunchOptions(argc, argv);
    if (parse.exitCode) return *parse.exitCode;
    LaunchOptions& options = parse.options;
    options.desktop.launchedAt = launchedAt;
    // The browser's frame callback paces the game and WebGL cannot wait on
    // the GPU; the canvas is as large as the page makes it.
    options.desktop.frameCap = 0;
    options.desktop.waitForGpu = false;
    const int pageWidth = EM_ASM_INT({ return Module.canvasCssWidth(); });
    const int pageHeight = EM_ASM_INT({ return Module.canvasCssHeight(); });
    if (pageWidth > 0 && pageHeight > 0) {
        options.desktop.window.width = pageWidth;
        options.desktop.window.height = pageHeight;
    }
    Log::SetVerbose(options.verbose);
    setenv("OVELA_CONTENT_DIR", kContentFolder, 1);
    const std::string dataDir = options.dataDir.empty() ? kSaveFolder : options.dataDir;
    Log::Debug("ovela ", BuildVersionText(), ", save \"", dataDir, "\"");

    game = new WebGame();
    game->sounds = std::make_unique<SynthClipsMaker>();
    std::string error;
    game->window = DesktopGame::Open(options.desktop, error);
    if (!game->window) {
        ShowFatalError("Ovela cannot start", error);
        return 1;
    }
    EngineOptions engineOptions;
    engineOptions.build = GameBuildList();
    const std::string firstScene = engineOptions.build.front().name;
    engineOptions.templates = GameTemplates();
    // Each write is committed to the save file as it happens; the page copies
    // the folder to the browser's storage within a second of it.
    engineOptions.prefs = OpenPrefsFile(StoreFilePath(dataDir));
    engineOptions.audio = MakeMixerAudioBackend();
    engineOptions.browser = std::make_unique<BrowserTabBackend>();
    game->engine = std::make_unique<Engine>(std::move(engineOptions));
    ForceLanguage(options.language);
    if (options.language.empty()) LoadLanguageForDirectStart(options.scene);
    if (!game->engine->LoadScene(options.scene.empty() ? firstScene : options.scene)) return 1;
    emscripten_set_main_loop(RunFrame, 0, true);
    return 0;
}
