// ovela-sim: the headless runner. Parses flags, plays a scene with scripted
// actions, prints the store and the map. Designers use it to check the
// balance; tests use it to play whole sessions.
#include "app/assumed_upgrades.h"
#include "app/campaign_player.h"
#include "app/campaign_report.h"
#include "app/mission_report.h"
#include "app/process_signals.h"
#include "app/sea_bot.h"
#include "app/sim_options.h"
#include "app/sim_script.h"
#include "app/sim_session.h"
#include "content/content_data.h"
#include "engine/core/iso_instant.h"
#include "engine/core/resources_content.h"
#include "engine/store/data_dir.h"
#include "engine/store/data_dir_lock.h"
#include "engine/store/sqlite_prefs.h"
#include "mission/game_manager.h"
#include "platform/log.h"
#include "platform/scene.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Writes one --set-int pair into the store, or returns false with the store untouched. The split
// is at the first '=', so "A=7" sets A to 7, "=7" fails for want of a key, and "A=B=3" fails
// because "B=3" is no integer.
bool ApplySetInt(Prefs& prefs, std::string_view assignment) {
    const auto equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    const std::string_view text = assignment.substr(equals + 1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars stops at the first character it cannot use and still reports success for
    // "12x", so the end is compared too. An empty value, a leading space or '+', and 2147483648,
    // one past the 32-bit range, are refused as errors.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    prefs.SetInt(assignment.substr(0, equals), value);
    return true;
}

bool ReadScriptFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream contents;
    contents << file.rdbuf();
    // An empty file sets the fail bit on `contents`, not the bad bit on `file`, so it passes as an
    // empty script.
    if (file.bad()) return false;
    text = contents.str();
    return true;
}

// A whole game from a first launch: a fresh store (in memory unless a data
// folder is named), the splash, no language chosen yet.
int RunCampaign(const SimOptions& options) {
    constexpr const char* kDefaultStart = "2026-03-01T12:00:00Z";
    const std::string clock = options.clock.empty() ? kDefaultStart : options.clock;
    SimSession::Setup setup;
    setup.scene.clear();
    setup.language.clear();
    setup.seed = options.seed;
    setup.fixedClockStart = ParseIsoInstant(clock);
    // The second test catches an instant that parses yet lies outside the years the clock can
    // hold. `clock` is never empty here, so a campaign runs on a fixed clock even without --clock.
    if (!setup.fixedClockStart || !WithinClockRange(clock)) {
        std::fprintf(stderr,
                     "ovela-sim: --clock wants an ISO-8601 instant the clock can hold, "
                     "such as %s, not \"%s\"\n",
                     kDefaultStart, clock.c_str());
        return 2;
    }
    std::unique_ptr<Prefs> store;
    // Declared ahead of the session so that it is destroyed after it: the folder stays locked for
    // as long as the session lives. A store in memory needs no lock and leaves this at its
    // default.
    DataDirLock::Result saveLock;
    if (options.dataDir.empty()) {
        store = MakeMemoryPrefs();
    } else {
        const std::filesystem::path dataDir = ResolveDataDir(options.dataDir);
        saveLock = DataDirLock::Acquire(dataDir);
        if (!saveLock.mayStart()) {
            std::fprintf(stderr, "ovela-sim: %s.\n",
                         (saveLock.heldBy.empty() ? saveLock.unusable : saveLock.heldBy).c_str());
            return 1;
        }
        store = OpenPrefsFile(StoreFilePath(dataDir));
    }
    SimSession session(setup, std::move(store));
    if (!session.Start()) return 1;
    CampaignPlayer::Setup play;
    play.seed = options.seed;
    play.hours = options.hours;
    // The language goes to the player and not to the session's setup, because it is chosen by a
    // tap during play.
    play.language = options.language.empty() ? "English" : options.language;
    const CampaignRun run = CampaignPlayer(session, play).Play();
    std::printf("%s\n", CampaignReportJson(run, options.seed).c_str());
    // A campaign that was played exits with 0 whether it was won or lost; the outcome is told by
    // the JSON.
    return 0;
}

}  // namespace

// Checks the flags, the script and the clock before it loads content or touches the save, so a
// typing mistake there costs nothing. Exit code 2 stands for a request that cannot be carried out
// as written, 1 for a run that could not start or go on, such as a locked save or a failed step.
int main(int argc, char** argv) {
    SimParse parse = ParseSimOptions(argc, argv);
    // Tests whether a code is present, not its value: --help and --version set 0 and must end the
    // run too.
    if (parse.exitCode) return *parse.exitCode;
    const SimOptions& options = parse.options;
    Log::SetVerbose(options.verbose);

    std::string error;
    std::string script = options.script;
    if (!options.scriptFile.empty() && !ReadScriptFile(options.scriptFile, script)) {
        std::fprintf(stderr, "ovela-sim: --script-file: cannot read \"%s\"\n",
                     options.scriptFile.c_str());
        return 2;
    }
    // The whole script is parsed before the first step is played, so an error in the last step
    // stops the run before the store is opened.
    const auto steps = ParseSimScript(script, error);
    if (!steps) {
        std::fprintf(stderr, "ovela-sim: %s: %s\n",
                     options.scriptFile.empty() ? "--script" : options.scriptFile.c_str(),
                     error.c_str());
        return 2;
    }
    SimSession::Setup setup;
    setup.scene = options.scene;
    setup.language = options.language;
    setup.frameSeconds = options.frameSeconds;
    setup.seed = options.seed;
    if (!options.clock.empty()) {
        setup.fixedClockStart = ParseIsoInstant(options.clock);
        if (!setup.fixedClockStart) {
            std::fprintf(stderr,
                         "ovela-sim: --clock wants an ISO-8601 instant such as "
                         "2026-03-01T12:00:00Z, not \"%s\"\n",
                         options.clock.c_str());
            return 2;
        }
        if (!WithinClockRange(options.clock)) {
            std::fprintf(stderr,
                         "ovela-sim: --clock \"%s\" is outside the years the clock can hold "
                         "(%d to %d)\n",
                         options.clock.c_str(), ClockYearRange().first, ClockYearRange().last);
            return 2;
        }
    }

    if (!options.contentDir.empty()) SetContentDirectory(options.contentDir);
    std::vector<std::string> dataProblems;
    if (!LoadContentData(dataProblems)) {
        std::fprintf(stderr, "ovela-sim: %s\n", DataRefusal(dataProblems).c_str());
        return 1;
    }

    ProcessSignals::IgnoreFileSizeLimit();
    ProcessSignals::StopOnTermination();
    // Branches off before the lock below, since a campaign without --data-dir must not claim the
    // player's default save folder. RunCampaign takes its own lock when a folder is named.
    if (options.campaign) return RunCampaign(options);
    // Held until the run ends: a second game on this save would undo this one's changes.
    const std::filesystem::path dataDir = ResolveDataDir(options.dataDir);
    const DataDirLock::Result saveLock = DataDirLock::Acquire(dataDir);
    if (!saveLock.mayStart()) {
        std::fprintf(stderr, "ovela-sim: %s.\n",
                     (saveLock.heldBy.empty() ? saveLock.unusable : saveLock.heldBy).c_str());
        return 1;
    }
    SimSession session(setup, OpenPrefsFile(StoreFilePath(dataDir)));
    // The order matters: assumed levels first, then the --set-int pairs in the order given, so
    // that a pair can override a level, and both before Start() so the scene loads with them in
    // the store.
    if (options.assumedUpgrades) WriteAssumedUpgrades(session.engine().prefs(), options.scene);
    for (const std::string& assignment : options.setInts) {
        if (!ApplySetInt(session.engine().prefs(), assignment)) {
            std::fprintf(stderr, "ovela-sim: --set-int wants KEY=INTEGER, not \"%s\"\n",
                         assignment.c_str());
            return 2;
        }
    }
    if (!session.Start()) return 1;
    // Rounds up so that the run is never shorter than asked: 0.01 minutes at a step of 0.25 s is
    // 0.6 / 0.25 = 2.4, hence 3 frames. With --minutes at 0 the count from --frames holds.
    const long long frames =
        options.minutes > 0.0
            ? static_cast<long long>(std::ceil(options.minutes * 60.0 / options.frameSeconds))
            : options.frames;
    for (const SimStep& step : *steps) {
        // A stop asked for by a signal ends the script too: the steps after
        // it would act on frames that were never played.
        if (ProcessSignals::StopRequested()) break;
        if (!session.Apply(step, error)) {
            std::fprintf(stderr, "ovela-sim: %s\n", error.c_str());
            return 1;
        }
    }
    if (options.bot || options.idle) {
        // Tested after the script has run, because a script may be what takes the session to sea.
        if (!GameManager::instance) {
            std::fprintf(stderr,
                         "ovela-sim: %s plays a mission, and \"%s\" is none: give --scene "
                         "\"Ocean 1\" (or another ocean), or a script that goes to sea\n",
                         options.bot ? "--bot" : "--idle", SceneManager::activeSceneName().c_str());
            return 2;
        }
        // For both players `frames` is a cap and not a length, as a decided mission ends sooner.
        // The bot gets the session's seed, so one --seed settles both; if both flags are given,
        // --bot wins.
        const BotRun run =
            options.bot ? PlayWithBot(session, frames, options.seed) : PlayIdle(session, frames);
        std::printf("%s\n", BotReportJson(run).c_str());
        return 0;
    }
    session.RunFrames(frames);
    // --dump-mission takes precedence: with it, --dump-store has no effect.
    const std::string report = options.dumpMission ? MissionReportJson(frames)
                                                   : session.ReportJson(frames, options.dumpStore);
    std::printf("%s\n", report.c_str());
    return 0;
}
