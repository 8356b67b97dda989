/*
 * Drives a headless engine through a player's scripted steps and writes its state as JSON. Boot
 * builds the engine around a store and a clock, Start loads the language and the scene, and Apply
 * turns a step into input or region calls, then runs frames for all but axis and aim steps. Game
 * time passes in RunFrames, which moves a fixed clock and the engine by the same amount. Waits,
 * holds and closes ask Playable first, so a refusal changes nothing. A close passes the store on
 * to a new engine, so a reference got from engine() before it is dead afterwards.
 */
#include "app/sim_session.h"

#include "app/json_text.h"
#include "app/process_signals.h"
#include "content/build_list.h"
#include "content/forced_language.h"
#include "engine/core/frame_clock.h"
#include "management/land.h"
#include "management/ocean.h"
#include "management/region_handler.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "progress/store_keys.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Searches the live objects anew on each call, so no Region pointer is kept across a close, which
// destroys the engine. Null when no region has the index.
Region* RegionAt(int index) {
    std::vector<Region*> regions;
    GameObject::FindObjectsOfType(regions);
    for (Region* region : regions) {
        if (region->regionIndex() == index) return region;
    }
    return nullptr;
}

std::string RegionJson(Region& region) {
    std::string json = "{\"index\": " + std::to_string(region.regionIndex()) +
                       ", \"name\": " + JsonQuoted(region.name());
    auto* land = dynamic_cast<Land*>(&region);
    auto* ocean = dynamic_cast<Ocean*>(&region);
    // Whatever is not a Land is written as "ocean", but the whale fields below need a real Ocean.
    json += std::string(", \"kind\": ") + (land ? "\"land\"" : "\"ocean\"");
    json += std::string(", \"ovela\": ") + (region.OvelaPresent() ? "true" : "false");
    json += std::string(", \"zov\": ") + (region.ZOVPresent() ? "true" : "false");
    json += std::string(", \"banned\": ") + (region.ZOVDemolished ? "true" : "false");
    json += ", \"stats\": [";
    const auto& stats = region.GetStats();
    for (std::size_t i = 0; i < stats.size(); ++i) {
        if (i > 0) json += ", ";
        json += std::to_string(stats[i].StatValue());
    }
    json += "]";
    if (land) {
        json += ", \"operation\": ";
        // Seconds are rounded up, so a running operation never shows 0: with 11.2 left the report
        // says 12.000000. No time left means no operation, written as null.
        if (land->remainingSeconds > 0.0f) {
            json += "{\"name\": " + JsonQuoted(land->currOperation.name) +
                    ", \"remainingSeconds\": " + std::to_string(std::ceil(land->remainingSeconds)) +
                    "}";
        } else {
            json += "null";
        }
    }
    if (ocean) {
        json += ", \"whales\": " + std::to_string(ocean->whalePopulation());
        json += std::string(", \"hunt\": ") + (ocean->HuntRunning() ? "true" : "false");
    }
    return json + "}";
}

// The keys a summary shows: the state a designer looks at first.
constexpr std::string_view kSummaryKeys[] = {StoreKeys::Ovela, StoreKeys::ZOV, StoreKeys::Gems,
                                             StoreKeys::Progress, StoreKeys::WhaleReserves};

// The summary is copied into a temporary store so that PrefsToJson writes both forms. A key
// without an integer in the store is left out, not shown as 0.
std::string StoreJson(const Prefs& prefs, bool wholeStore) {
    if (wholeStore) return PrefsToJson(prefs);
    auto summary = MakeMemoryPrefs();
    for (std::string_view key : kSummaryKeys) {
        if (auto number = prefs.FindInt(key)) summary->SetInt(key, *number);
    }
    return PrefsToJson(*summary);
}

// "wait 12.5": a step as the script wrote it, for its errors.
std::string StepText(const char* verb, double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %g", verb, seconds);
    return text;
}

}  // namespace

// Rounds down rather than toward zero, which keeps instants before 1970 right: one second before
// the epoch falls on day 1969-12-31 with 86399 s left over, so it reads 23:59:59.
std::string IsoInstant(SystemTime instant) {
    using namespace std::chrono;
    const auto day = floor<days>(instant);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{floor<seconds>(instant - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02lldZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long>(clock.hours().count()),
                  static_cast<long>(clock.minutes().count()),
                  static_cast<long long>(clock.seconds().count()));
    return text;
}

// Leaves the engine without a scene until Start is called. The setup is kept because a close boots
// and starts again from it, with the same seed.
SimSession::SimSession(Setup setup, std::unique_ptr<Prefs> prefs) : setup_(std::move(setup)) {
    Boot(std::move(prefs), setup_.fixedClockStart);
}

void SimSession::Boot(std::unique_ptr<Prefs> prefs, std::optional<SystemTime> start) {
    EngineOptions options;
    options.build = GameBuildList();
    options.templates = GameTemplates();
    options.prefs = std::move(prefs);
    options.seed = setup_.seed;
    // Cleared first, since after a close it would still point at the clock of the destroyed
    // engine.
    fixedClock_ = nullptr;
    if (start) {
        auto clock = std::make_unique<FixedClock>(*start);
        // The plain pointer is taken before ownership moves into the options; the clock object
        // itself stays where it is, so RunFrames can advance it.
        fixedClock_ = clock.get();
        options.clock = std::move(clock);
    }
    engine_ = std::make_unique<Engine>(std::move(options));
}

namespace {

// The year of a day inside the clock's range, counted in whole seconds so
// the extreme instants convert without overflow.
int YearOf(SystemTime instant) {
    using namespace std::chrono;
    // The division drops the fraction toward zero, which can put an instant before 1970 a day
    // late. At the clock's first instant that gives 22 instead of 21 September 1677, still the
    // same year.
    const auto wholeDays = duration_cast<seconds>(instant.time_since_epoch()).count() / 86400;
    return static_cast<int>(year_month_day{sys_days{days{wholeDays}}}.year());
}

}  // namespace

// The nanosecond clock ends in 1677 and 2262, so this gives 1678 to 2261.
ClockYears ClockYearRange() {
    return {YearOf(SystemTime::min()) + 1, YearOf(SystemTime::max()) - 1};
}

// Looks at the first four characters only, and all of them must be read as the number: "20a6"
// stops at the "a" and is refused, as is a text shorter than four.
bool WithinClockRange(std::string_view isoText) {
    int year = 0;
    const char* end = isoText.data() + std::min<std::size_t>(isoText.size(), 4);
    if (isoText.size() < 4 || std::from_chars(isoText.data(), end, year).ptr != end) return false;
    const ClockYears range = ClockYearRange();
    return year >= range.first && year <= range.last;
}

double ClockSpanSeconds() {
    // Each end on its own: their difference does not fit the clock's own count.
    using Seconds = std::chrono::duration<double>;
    return Seconds(SystemTime::max().time_since_epoch()).count() -
           Seconds(SystemTime::min().time_since_epoch()).count();
}

// Rounds down so the bound shown is never more than the real one: 18446744073.7 would print as
// 18446744074 with %.0f alone.
std::string SecondsInYears(double seconds) {
    constexpr double kYear = 365.25 * 86400.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f s (%.0f years)", std::floor(seconds),
                  std::floor(seconds / kYear));
    return text;
}

// Two limits apply, the time left on the clock and the number of steps. With steps of 0.02 s the
// second allows 2e16 s, far beyond the clock's span, so it matters only for tiny steps. A NaN
// fails both comparisons and is refused.
bool SimSession::Playable(double seconds, std::string_view what, std::string& error) const {
    const double left = std::chrono::duration<double>(SystemTime::max() - now()).count();
    // Counted in steps of --dt; beyond about 10^18 of them the count itself overflows.
    constexpr double kMostSteps = 1e18;
    if (seconds < left && seconds / setup_.frameSeconds < kMostSteps) return true;
    error = std::string(what) + " would carry the clock past the year " +
            std::to_string(ClockYearRange().last + 1) + ", the last it can hold: at most " +
            SecondsInYears(std::min(left, kMostSteps * setup_.frameSeconds)) +
            " more can be played from " + IsoInstant(now());
    return false;
}

// Also called after a close, so the reopened game begins in the setup's scene, not in the one that
// was active when it closed.
bool SimSession::Start() {
    ForceLanguage(setup_.language);
    // A launch starts where the build does, at the splash.
    return engine_->LoadScene(setup_.scene.empty() ? GameBuildList().front().name : setup_.scene);
}

SystemTime SimSession::now() const { return engine_->clock().Now(); }

void SimSession::RunFrames(long long frames) {
    // The number of equal pieces that keeps each within the longest frame. If that were 0.1 s, a
    // step of 0.25 s would run as three pieces of about 0.083 s.
    const auto pieces =
        static_cast<long long>(std::ceil(setup_.frameSeconds / FrameClock::kMaxFrameSeconds));
    const double piece = setup_.frameSeconds / static_cast<double>(pieces);
    for (long long frame = 0; frame < frames * pieces; ++frame) {
        // A stop asked for by a signal ends the run between frames, never inside one.
        if (ProcessSignals::StopRequested()) return;
        // Repeated for each piece, because the camera may have moved since the last one. The clock
        // advances before the engine runs, so the frame already sees the new time.
        PointAtAim();
        if (fixedClock_) fixedClock_->Advance(piece);
        engine_->RunFrame(piece);
    }
}

void SimSession::RunFor(double seconds) {
    // A part of a step counts as a whole one: 0.05 s in steps of 0.02 s runs 3 frames. The small
    // subtraction absorbs rounding error, so a quotient of 50.00000000000001 runs 50 frames and
    // not 51.
    RunFrames(static_cast<long long>(std::ceil(seconds / setup_.frameSeconds - 1e-9)));
}

// Without an aim or a main camera the pointer stays where it was.
void SimSession::PointAtAim() const {
    if (!aim_) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 screen = camera->WorldToScreenPoint(*aim_);
    // Behind the camera the point has no place on the screen.
    if (screen.z > 0.0f) Input::PointerMove({screen.x, screen.y});
}

bool SimSession::Apply(const SimStep& step, std::string& error) {
    switch (step.kind) {
        case SimStep::Kind::Axis:
            // Runs no frame, so several axis and aim steps in a row take effect together in the
            // next frame played.
            Input::SetAxis(step.name, static_cast<float>(step.value));
            return true;
        case SimStep::Kind::Press:
            Input::SetButtonDown(step.name);
            RunFrames(1);
            Input::SetButtonUp(step.name);
            return true;
        case SimStep::Kind::Hold:
            // Checked before the button goes down, so a refused hold does not leave it pressed.
            // When a signal cuts the run short, the release below still happens.
            if (!Playable(step.value, StepText("hold", step.value), error)) return false;
            Input::SetButtonDown(step.name);
            RunFor(step.value);
            Input::SetButtonUp(step.name);
            return true;
        case SimStep::Kind::Aim:
            aim_ = Vector3{static_cast<float>(step.value), 0.0f, static_cast<float>(step.value2)};
            return true;
        case SimStep::Kind::Wait:
            if (!Playable(step.value, StepText("wait", step.value), error)) return false;
            RunFor(step.value);
            return true;
        case SimStep::Kind::Select: {
            Region* region = RegionAt(static_cast<int>(step.value));
            if (!region) {
                error = "no region has index " + std::to_string(static_cast<int>(step.value));
                return false;
            }
            region->SelectRegion();
            // One step lets the game react to the tap before the next scripted action.
            RunFrames(1);
            return true;
        }
        case SimStep::Kind::Click: {
            Region* region =
                RegionHandler::instance ? RegionHandler::instance->SelectedRegion() : nullptr;
            if (!region) {
                error = "click needs a selected region";
                return false;
            }
            const auto options = region->GetOptions();
            const auto position = static_cast<std::size_t>(step.value);
            // The order matters: the list must exist and the position lie inside it before the
            // entry is read. With three options, positions 0 to 2 pass, provided the entry has an
            // action to call.
            if (!options || position >= options->size() || !(*options)[position].Action()) {
                error =
                    region->name() + " offers no action at position " + std::to_string(position);
                return false;
            }
            (*options)[position].Action()();
            RunFrames(1);
            return true;
        }
        case SimStep::Kind::Cancel: {
            // The cast gives null both for no selection and for a selected ocean, so both end in
            // the same error.
            auto* land = RegionHandler::instance
                             ? dynamic_cast<Land*>(RegionHandler::instance->SelectedRegion())
                             : nullptr;
            if (!land) {
                error = "cancel needs a selected land";
                return false;
            }
            land->CancelOperations();
            RunFrames(1);
            return true;
        }
        case SimStep::Kind::Close: {
            if (!fixedClock_) {
                error = "close needs --clock: the system clock cannot be moved";
                return false;
            }
            if (!Playable(step.value, StepText("close", step.value), error)) return false;
            const std::chrono::duration<double> closed(step.value);
            // Worked out before the shutdown, because now() reads the clock the engine owns. The
            // closed time only moves the clock: no frames are played for it.
            const SystemTime reopened =
                now() + std::chrono::duration_cast<SystemTime::duration>(closed);
            auto prefs = engine_->Shutdown();
            // Boot constructs the new engine before its assignment would free the old one, so
            // without this reset the two would overlap. The aimed point belongs to the session and
            // outlives the close.
            engine_.reset();  // one engine at a time
            Boot(std::move(prefs), reopened);
            if (!Start()) {
                error = "the scene did not load again";
                return false;
            }
            RunFrames(1);  // the first frame of the reopened game: everything has started
            return true;
        }
    }
    return false;
}

// The frame count is the caller's own and is written as given. Regions are sorted by index so that
// the report does not depend on the order in which the search finds them.
std::string SimSession::ReportJson(long long framesRun, bool wholeStore) const {
    std::vector<Region*> regions;
    GameObject::FindObjectsOfType(regions);
    std::sort(regions.begin(), regions.end(),
              [](Region* a, Region* b) { return a->regionIndex() < b->regionIndex(); });
    std::string json = "{\"scene\": " + JsonQuoted(SceneManager::activeSceneName()) +
                       ", \"frames\": " + std::to_string(framesRun) +
                       ", \"clock\": " + JsonQuoted(IsoInstant(now())) +
                       ", \"store\": " + StoreJson(engine_->prefs(), wholeStore) +
                       ", \"regions\": [";
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (i > 0) json += ", ";
        json += RegionJson(*regions[i]);
    }
    return json + "]}";
}
