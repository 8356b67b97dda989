// The one file of frontend/ that sees the management simulation
// (management/): the map's tutorial start asks the tutorial's land whether an
// operation runs there, and the map whether a message is up.
#include "frontend/tutorial_handler.h"

#include "management/land.h"
#include "management/map_feedback.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/routine.h"

namespace {

bool Done(const Tutorial& tutorial) { return Prefs::Current().HasKey(tutorial.tutorialName); }

// Read from the store rather than from the land's field: a land works out its
// remaining time only in its own Start, which may come after this one. An
// operation whose time ran out while the game was closed runs no more.
bool OperationRunsIn(const Land& land) { return land.StoredRemainingSeconds() > 0.0f; }

}  // namespace

void TutorialHandler::Start() {
    Tutorial* chosen = Choose();
    if (!chosen) return;
    if (MapFeedback::MessageOpen()) {
        // Deferred, never skipped: the prompt may open on every load.
        StartRoutine("StartWhenMessageCloses", StartWhenMessageCloses(Ref<Tutorial>(chosen)));
        return;
    }
    chosen->NextStep();
}

Tutorial* TutorialHandler::Choose() const {
    Tutorial* first = !tutorials.empty() ? tutorials[0].get() : nullptr;
    if (!first) {
        Log::Error("TutorialHandler \"", name(),
                   "\": tutorials[0] is not set; no tutorial starts.");
        return nullptr;
    }
    if (!Done(*first)) return first;
    Tutorial* second = tutorials.size() > 1 ? tutorials[1].get() : nullptr;
    if (!second || Done(*second)) return nullptr;
    if (!tutorialLand) {
        Log::Error("TutorialHandler \"", name(),
                   "\": tutorialLand is not set; tutorials[1] does not start.");
        return nullptr;
    }
    return OperationRunsIn(*tutorialLand) ? nullptr : second;
}

Routine TutorialHandler::StartWhenMessageCloses(Ref<Tutorial> tutorial) {
    co_await Until([] { return !MapFeedback::MessageOpen(); });
    if (tutorial) tutorial->NextStep();
}
