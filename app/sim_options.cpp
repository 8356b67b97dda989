#include "app/sim_options.h"

#include <CLI/CLI.hpp>

SimParse ParseSimOptions(int argc, char** argv) {
    SimParse result;
    SimOptions& o = result.options;
    CLI::App app{
        "ovela-sim: runs a scene of the game without a window and prints the progress store as JSON.\n"
        "Frames run back to back; with --clock the wall clock is fixed and moves by the frame time,\n"
        "so a run is reproducible. Running twice on one --data-dir continues the same save."};
    app.add_option("--scene", o.scene, "Scene of the build to load")->capture_default_str();
    app.add_option("--frames", o.frames, "Number of frames to run")->check(CLI::NonNegativeNumber)->capture_default_str();
    app.add_option("--dt", o.frameSeconds, "Real seconds per frame")->check(CLI::PositiveNumber)->capture_default_str();
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the progress store (default: $OVELA_DATA_DIR, else $XDG_DATA_HOME/ovela, "
                   "else ~/.local/share/ovela)");
    app.add_option("--clock", o.clock,
                   "Fix the wall clock at this ISO-8601 instant (e.g. 2026-03-01T12:00:00Z); "
                   "it advances by --dt each frame");
    app.add_option("--seed", o.seed, "Seed of the random source")->capture_default_str();
    app.add_option("--set-int", o.setInts, "Write KEY=VALUE (an integer) into the store before loading; repeatable");
    app.add_flag("--dump-store", o.dumpStore, "Print every key of the store, not just the summary");
    app.add_flag("--verbose", o.verbose, "Print the developer trace lines");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        result.exitCode = app.exit(error);
    }
    return result;
}
