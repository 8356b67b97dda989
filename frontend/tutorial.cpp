#include "frontend/tutorial.h"

#include "frontend/tutorial_step.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/routine.h"
#include "platform/ui.h"

#include <cstddef>

void Tutorial::NextStep() {
    ++nextStepCalls_;
    StartRoutine("NextStep", Advance(nextStepCalls_));
}

void Tutorial::LeaveCurrentStep() {
    if (static_cast<std::size_t>(currStep) < steps.size()) {
        if (TutorialStep* step = steps[currStep].get()) step->gameObject().SetActive(false);
    }
    if (Button* button = hookedBtn_.get()) {
        button->onClick.RemoveListener(this, &Tutorial::NextStep);
    }
    hookedBtn_.Reset();
}

Routine Tutorial::Advance(std::uint64_t call) {
    if (currStep >= 0) LeaveCurrentStep();
    ++currStep;
    if (currStep >= static_cast<int>(steps.size())) {
        currStep = -1;
        if (tutorialName.empty()) {
            Log::Warning("Tutorial \"", name(), "\" has no name; its completion is not stored.");
        } else {
            Prefs::Current().SetInt(tutorialName, 1);
        }
        onTutorialEnd.Raise();
        co_return;
    }

    const auto shown = static_cast<std::size_t>(currStep);
    if (TutorialStep* step = steps[shown].get()) step->gameObject().SetActive(true);
    // Watch the step for as long as it is current: its button may not exist
    // yet, and a button built at run time may be rebuilt (a panel refilled on a
    // new selection), in which case the new one is hooked once it is assigned.
    while (call == nextStepCalls_) {
        const TutorialStep* step = shown < steps.size() ? steps[shown].get() : nullptr;
        if (!step) {
            Log::Warning("Tutorial \"", tutorialName, "\" lost its step ", shown, ".");
            co_return;
        }
        if (!hookedBtn_ && step->okBtn) {
            hookedBtn_ = step->okBtn;
            hookedBtn_->onClick.AddListener(this, &Tutorial::NextStep);
        }
        co_await NextFrame();
    }
}
