// ovela-sim: the headless runner. Parses flags, loads a scene, runs frames,
// prints the store. Designers use it to check the balance; tests use it to
// play whole sessions.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/sim_options.h"
#include "content/build_list.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/iso_instant.h"
#include "engine/sqlite_prefs.h"
#include "platform/log.h"

namespace {

// The keys a summary shows: the state a designer looks at first.
constexpr std::string_view kSummaryKeys[] = {"Ovela", "ZOV", "Gems", "Progress", "WhaleReserves"};

bool ApplySetInt(Prefs& prefs, std::string_view assignment) {
    const auto equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    const std::string_view text = assignment.substr(equals + 1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    prefs.SetInt(assignment.substr(0, equals), value);
    return true;
}

std::string Summary(const Prefs& prefs, bool wholeStore) {
    if (wholeStore) return PrefsToJson(prefs);
    auto summary = MakeMemoryPrefs();
    for (std::string_view key : kSummaryKeys) {
        if (auto number = prefs.FindInt(key)) summary->SetInt(key, *number);
    }
    return PrefsToJson(*summary);
}

}  // namespace

int main(int argc, char** argv) {
    SimParse parse = ParseSimOptions(argc, argv);
    if (parse.exitCode) return *parse.exitCode;
    const SimOptions& options = parse.options;
    Log::SetVerbose(options.verbose);

    EngineOptions engineOptions;
    engineOptions.build = GameBuildList();
    engineOptions.templates = GameTemplates();
    engineOptions.seed = options.seed;
    engineOptions.prefs = OpenPrefsFile(StoreFilePath(ResolveDataDir(options.dataDir)));
    FixedClock* fixedClock = nullptr;
    if (!options.clock.empty()) {
        const auto start = ParseIsoInstant(options.clock);
        if (!start) {
            std::fprintf(stderr, "ovela-sim: --clock wants an ISO-8601 instant such as 2026-03-01T12:00:00Z, not \"%s\"\n",
                         options.clock.c_str());
            return 2;
        }
        auto clock = std::make_unique<FixedClock>(*start);
        fixedClock = clock.get();
        engineOptions.clock = std::move(clock);
    }

    Engine engine(std::move(engineOptions));
    for (const std::string& assignment : options.setInts) {
        if (!ApplySetInt(engine.prefs(), assignment)) {
            std::fprintf(stderr, "ovela-sim: --set-int wants KEY=INTEGER, not \"%s\"\n", assignment.c_str());
            return 2;
        }
    }
    if (!engine.LoadScene(options.scene)) return 1;
    for (int frame = 0; frame < options.frames; ++frame) {
        if (fixedClock) fixedClock->Advance(options.frameSeconds);
        engine.RunFrame(options.frameSeconds);
    }
    std::printf("{\"scene\": \"%s\", \"frames\": %d, \"store\": %s}\n", options.scene.c_str(), options.frames,
                Summary(engine.prefs(), options.dumpStore).c_str());
    return 0;
}
