/*
 * Turns the runner's command line into a SimParse, which carries either the filled options or an
 * exit code to stop with. ParseSimOptions binds the flags to fields of its result, so CLI11 writes
 * the values straight into them and runs the attached checks during a single parse. StepSeconds
 * and StepBounds word the limits of --dt for the error and the help text, both using the clock's
 * own span. Text that needs a parser of its own, such as the script, the clock instant or a
 * KEY=VALUE pair, is passed on as it was typed for the caller to judge.
 */
#include "app/sim_options.h"

#include "app/sim_session.h"
#include "engine/core/build_version.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Seconds of one step: more than the clock's tick (a shorter step would not
// move it) and no more than the clock can hold at all.
CLI::Validator StepSeconds() {
    char tick[32];
    // Nine decimals are needed to show a nanosecond; std::to_string stops at six and would print
    // 0.000000.
    std::snprintf(tick, sizeof tick, "%.9f", kClockTickSeconds);
    const std::string bounds = std::string("seconds from ") + tick +
                               " (a nanosecond, the clock's tick) to " +
                               SecondsInYears(ClockSpanSeconds()) + ", all the clock can hold";
    // `bounds` is captured by value because the validator is called during the parse, long after
    // this function has returned. CLI11 takes an empty string from the check as a pass and any
    // other as the error to show.
    return CLI::Validator(
        [bounds](std::string& text) -> std::string {
            double value = 0.0;
            try {
                std::size_t used = 0;
                // std::stod reads as far as it can, so "0.5s" gives 0.5 with 3 of 4 characters
                // used and is refused by the length test. It throws when no number is found or the
                // number overflows a double, which the catch turns into the same message.
                value = std::stod(text, &used);
                if (used != text.size()) return "wants " + bounds + ", not \"" + text + "\"";
            } catch (const std::exception&) {
                return "wants " + bounds + ", not \"" + text + "\"";
            }
            // std::stod also accepts "nan" and "inf". A NaN would slip through both comparisons,
            // as each is false for it, hence the isfinite test. The two limits themselves are
            // allowed.
            if (!std::isfinite(value) || value < kClockTickSeconds || value > ClockSpanSeconds())
                return "wants " + bounds + ", not " + text;
            return {};
        },
        "SECONDS");
}

std::string StepBounds() {
    return "from a nanosecond (the clock's tick) to " + SecondsInYears(ClockSpanSeconds()) +
           ", all the clock can hold";
}

}  // namespace

// The fields must hold their defaults before the flags are added: capture_default_str copies the
// current value into the help text at that moment. A flag that isn't given leaves its field alone.
SimParse ParseSimOptions(int argc, char** argv) {
    SimParse result;
    SimOptions& o = result.options;
    CLI::App app{
        "ovela-sim: plays a scene of the game without a window and prints the progress store and\n"
        "every region of the map as JSON. Frames run back to back; with --clock the wall clock is\n"
        "fixed and moves by the frame time, so a run is reproducible. Running again on one\n"
        "--data-dir continues the same save: start it with --clock later than the \"clock\" the\n"
        "last run printed to close the game in between."};
    app.add_option("--scene", o.scene,
                   "Scene of the build to load (default: the first, the splash; the scripted "
                   "actions need ManagmentPanel)");
    app.add_option("--language", o.language,
                   "Language to load before the scene, and of the names in the report: English, "
                   "Russian or Spanish; \"\" for the last chosen (on a fresh store a run from the "
                   "splash then waits at the language buttons)")
        ->capture_default_str();
    app.add_option("--frames", o.frames, "Number of frames to run after the script")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    // May be given together with --frames; a value above 0 then wins, and 0 leaves the frame count
    // in force.
    app.add_option("--minutes", o.minutes,
                   "Minutes of play to run after the script, instead of --frames")
        ->check(CLI::NonNegativeNumber);
    CLI::Option* script = app.add_option(
        "--script", o.script,
        "Player actions run first, separated by ';': select N (tap region N), click K (buy the "
        "K-th action offered), cancel (the selected land's operation), wait S (play S seconds), "
        "close S (quit, stay closed S seconds, start again; needs --clock); at sea: axis NAME V "
        "(hold an axis at V), press NAME (a button, released the next frame), hold NAME S (a "
        "button for S seconds), aim X Z (keep the pointer over that sea point); every wait, "
        "hold and close must end before the last instant the clock can hold");
    // The exclusion makes CLI11 refuse a command line with both flags, so the caller need not
    // decide between two scripts. ExistingFile only shows that the file is there at parse time;
    // reading it can still fail later.
    app.add_option("--script-file", o.scriptFile,
                   "Read the player actions from this file instead of --script: the same steps, "
                   "one a line or separated by ';'")
        ->check(CLI::ExistingFile)
        ->excludes(script);
    app.add_option("--dt", o.frameSeconds,
                   "Real seconds per step; a step longer than 1/3 s, the longest frame the game "
                   "plays, runs as several equal frames; " +
                       StepBounds())
        ->check(StepSeconds())
        ->capture_default_str();
    app.add_option(
        "--data-dir", o.dataDir,
        "Folder of the progress store (default: $OVELA_DATA_DIR, else $XDG_DATA_HOME/ovela, "
        "else ~/.local/share/ovela)");
    app.add_option("--content-dir", o.contentDir,
                   "Folder of the game's content: settings, languages and the data a designer "
                   "tunes, such as another set of oceans (default: $OVELA_CONTENT_DIR, else the "
                   "installed content)");
    app.add_option("--clock", o.clock,
                   "Fix the wall clock at this ISO-8601 instant (e.g. 2026-03-01T12:00:00Z); "
                   "it advances by --dt each frame");
    app.add_option("--seed", o.seed, "Seed of the random source")->capture_default_str();
    // Collected in the order given and not looked at here; a pair without an integer is refused
    // only when it is applied to the store.
    app.add_option("--set-int", o.setInts,
                   "Write KEY=VALUE (an integer) into the store before loading; repeatable");
    app.add_flag("--bot", o.bot,
                 "At sea: play the mission with a scripted player until it is decided (or the "
                 "frames run out) and print the decision, the scores and the mission hash");
    app.add_flag("--idle", o.idle,
                 "At sea: play the mission with nobody at the controls until it is decided (or "
                 "the frames run out), reported as --bot reports");
    app.add_flag("--assumed-upgrades", o.assumedUpgrades,
                 "Before loading, write the ship's upgrade levels the balance of --scene assumes "
                 "a player has bought by then (before any --set-int)");
    // A campaign takes just the clock, the seed, the data folder, the hours and the language from
    // these options, so flags about the scene, frames or reports don't shape it.
    app.add_flag("--campaign", o.campaign,
                 "Play the whole game as a player would, from a first launch at the splash on a "
                 "fresh save (in memory unless --data-dir is given; the clock fixed at --clock, "
                 "else 2026-03-01T12:00:00Z), until victory, defeat or --hours of game time, and "
                 "print the milestones, money and gems each game minute, dead ends and the "
                 "missions' hash chain as JSON; --language names the button it taps");
    app.add_option("--hours", o.hours, "The campaign's cap of game time, in hours (0 to 1000)")
        ->check(CLI::Range(0.0, 1000.0))
        ->capture_default_str();
    app.add_flag("--dump-mission", o.dumpMission,
                 "Print the mission instead: the camera, the player's ship, every vessel with its "
                 "state and health, and a hash of the mission state");
    app.add_flag("--dump-store", o.dumpStore, "Print every key of the store, not just the summary");
    app.add_flag("--verbose", o.verbose, "Print the developer trace lines");
    app.set_version_flag("--version", std::string("ovela-sim ") + BuildVersionText());
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version arrive here too, since CLI11 throws for them as it does for
        // mistakes. app.exit prints the fitting text and returns 0 for those two and a nonzero
        // code for an error. After a mistake the options may be only partly filled, so the caller
        // must look at exitCode first.
        result.exitCode = app.exit(error);
    }
    return result;
}
