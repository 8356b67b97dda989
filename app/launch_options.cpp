/*
 * Turns the command line into a LaunchParse in three stages. CLI11 fills the option fields and
 * some locals, then come the checks that span several flags or need a small grammar of their own,
 * and last the locals are carried over into DesktopSettings. Errors of the first two stages travel
 * as CLI::ParseError, so a single catch turns them, like --help and --version, into an exit code.
 * A caller must look at exitCode before using the options, which may be only partly filled when it
 * is set.
 */
#include "app/launch_options.h"

#include "app/fight_holder.h"
#include "engine/core/build_version.h"
#include "engine/core/log_file.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string>
#include <string_view>

namespace {

// "1280x720" into its two numbers.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Split at the first 'x': "1280x720x2" leaves "720x2" for the height, which fails because the
    // number ends before the text does.
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return false;
    const auto number = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && value > 0;
    };
    // The width may already be written when the height fails, so both numbers count only if this
    // returns true.
    return number(text.substr(0, cross), width) && number(text.substr(cross + 1), height);
}

// "TARGET@FRAME": a tap on a named object or label text at that frame.
bool ParseFrame(std::string_view text, long long& value) {
    // Frames count from 1, so "0" and "-3" fail, as do "12a", not read to its end, and an empty
    // text, which holds no number.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 1;
}

bool ParseTap(std::string_view text, DesktopSettings::Tap& tap) {
    // The last '@' splits, so a target may hold one itself: "a@b@5" taps "a@b" at frame 5. An '@'
    // in first place would leave an empty target.
    const auto at = text.rfind('@');
    if (at == std::string_view::npos || at == 0) return false;
    if (!ParseFrame(text.substr(at + 1), tap.frame)) return false;
    tap.target = std::string(text.substr(0, at));
    return true;
}

// NAME@FRAME, or NAME@FROM-TO for a key held from one frame to a later one.
bool ParseKey(std::string_view text, DesktopSettings::Tap& key) {
    const auto at = text.rfind('@');
    const auto dash = text.rfind('-');
    // A dash before the '@' belongs to the name, so "A-B@5" is a plain press. "Down@10-40" has its
    // dash after the '@': ParseTap gets "Down@10" and the rest is the release frame, 40.
    if (at == std::string_view::npos || dash == std::string_view::npos || dash < at)
        return ParseTap(text, key);
    if (!ParseTap(text.substr(0, dash), key)) return false;
    // The release must come later than the press: "Down@10-10" is refused.
    return ParseFrame(text.substr(dash + 1), key.releaseFrame) && key.releaseFrame > key.frame;
}

}  // namespace

LaunchParse ParseLaunchOptions(int argc, char** argv) {
    LaunchParse result;
    LaunchOptions& o = result.options;
    DesktopSettings& desktop = o.desktop;
    // CLI11 holds references to these locals and writes them during parse, so they must outlive
    // that call. They are the values that need a check or a conversion before they reach the
    // options.
    std::string size;
    std::vector<std::string> taps;
    std::vector<std::string> keys;
    long long benchFrames = 0;
    bool fullscreen = false;
    bool windowed = false;
    bool noVsync = false;
    bool benchFight = false;
    CLI::App app{"ovela: protect the whales from the whaling company ZOV."};
    app.add_flag("--fullscreen", fullscreen, "Fill the screen");
    app.add_flag("--windowed", windowed, "Play in a window (the default)");
    app.add_option("--size", size, "Window size in points, WIDTHxHEIGHT (default 1280x720)");
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the save (default: $OVELA_DATA_DIR, else $XDG_DATA_HOME/ovela, "
                   "else ~/.local/share/ovela)");
    app.add_option("--content-dir", o.contentDir,
                   "Folder of the game's content: settings, languages and the data a designer "
                   "tunes (default: $OVELA_CONTENT_DIR, else the installed content)");
    app.add_option("--language", o.language,
                   "Language of the texts: English, Russian or Spanish (default: the last chosen, "
                   "else the language screen asks)");
    app.add_option("--scene", o.scene,
                   "Scene to start in (default: the first of the build, the splash)");
    app.add_option("--frames", desktop.frames,
                   "Close after this many frames (0: play until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", desktop.screenshot,
                   "Write the last frame as a PNG before closing (needs --frames)");
    app.add_option("--tap", taps,
                   "NAME@FRAME: tap the object or label text NAME at frame FRAME; repeatable");
    app.add_option("--key", keys,
                   "NAME@FRAME: press and release the key NAME (as SDL names it: Down, Tab, "
                   "Return) at frame FRAME, or NAME@FROM-TO: hold it from FROM until TO; "
                   "repeatable");
    app.add_option("--bench-frames", benchFrames,
                   "Run this many frames and print CPU time per frame and draw calls as JSON")
        ->check(CLI::PositiveNumber);
    app.add_flag("--bench-fight", benchFight,
                 "With --bench-frames at sea: hold the fight together, the enemies parked around "
                 "the player's ship and every gun firing");
    app.add_flag("--no-vsync", noVsync, "Do not wait for the display (the frame cap still holds)");
    app.add_flag("--verbose", o.verbose,
                 "Print the developer trace lines (the log file gets them too)");
    app.footer(
        "Log: one file per run in $XDG_STATE_HOME/ovela/ (else ~/.local/state/ovela/), the last " +
        std::to_string(LogFile::kKeptRuns) + " runs kept.");
    app.set_version_flag("--version", std::string("ovela ") + BuildVersionText());
    try {
        app.parse(argc, argv);
        if (fullscreen && windowed)
            throw CLI::ValidationError("--fullscreen and --windowed", "pick one");
        // Without --size the text is empty and the window keeps the size DesktopSettings came
        // with.
        if (!size.empty() && !ParseSize(size, desktop.window.width, desktop.window.height)) {
            throw CLI::ValidationError("--size", "wants WIDTHxHEIGHT, e.g. 1280x720");
        }
        for (const std::string& text : taps) {
            DesktopSettings::Tap tap;
            if (!ParseTap(text, tap))
                throw CLI::ValidationError("--tap", "wants NAME@FRAME with FRAME from 1");
            desktop.taps.push_back(tap);
        }
        for (const std::string& text : keys) {
            DesktopSettings::Tap key;
            if (!ParseKey(text, key))
                throw CLI::ValidationError(
                    "--key", "wants NAME@FRAME or NAME@FROM-TO, frames from 1, TO after FROM");
            desktop.keys.push_back(key);
        }
        // Zero can only mean that --bench-frames was not given, as its PositiveNumber check
        // refuses a 0 on the command line.
        if (benchFight && benchFrames == 0)
            throw CLI::ValidationError("--bench-fight", "needs --bench-frames N");
        // The screenshot is of the last frame, so the run needs an end. Either frame count gives
        // one, since --bench-frames is copied into desktop.frames below.
        if (!desktop.screenshot.empty() && desktop.frames == 0 && benchFrames == 0) {
            throw CLI::ValidationError("--screenshot", "needs --frames N");
        }
    } catch (const CLI::ParseError& error) {
        // exit prints the help, the version or the error and returns the process's code: 0 for the
        // first two, another number for a bad flag.
        result.exitCode = app.exit(error);
        return result;
    }
    desktop.window.fullscreen = fullscreen;
    desktop.window.vsync = !noVsync;
    // This has to follow the plain settings above, because a benchmark overrides them: its frame
    // count replaces that of --frames, and vsync goes off even without --no-vsync.
    if (benchFrames > 0) {
        desktop.frames = benchFrames;
        desktop.reportFrameTimes = true;
        // Measured flat out: waiting for the display would only add idle time.
        desktop.window.vsync = false;
        desktop.frameCap = 0;
        if (benchFight)
            desktop.beforeFrame = [](long long frame) { FightHolder::BeforeFrame(frame); };
    }
    return result;
}
