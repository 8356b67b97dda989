/*
 * Polls the tutorial every frame, shows the current step's highlight and calls NextStep once the
 * awaited action is found. Hires, operations and ships are detected by counting: StepShown takes a
 * baseline and Done compares a fresh count with it. HighlightFrame works independently, fitting
 * its own rectangle around a target.
 */
#include "management_ui/tutorial_guide.h"

#include "management/land.h"
#include "management/ocean.h"
#include "management/region_handler.h"

namespace GameView {

namespace {

struct Counts {
    int ambassadors = 0;
    int operations = 0;
    int ships = 0;
};

Counts CountPresence() {
    std::vector<Land*> lands;
    GameObject::FindObjectsOfType(lands);
    Counts counts;
    for (const Land* land : lands) {
        counts.ambassadors += land->OvelaPresent() ? 1 : 0;
        counts.operations += land->remainingSeconds > 0.0f ? 1 : 0;
    }
    std::vector<Ocean*> oceans;
    GameObject::FindObjectsOfType(oceans);
    for (const Ocean* ocean : oceans) counts.ships += ocean->OvelaPresent() ? 1 : 0;
    return counts;
}

}  // namespace

void TutorialGuide::Update() {
    const Tutorial* shown = tutorial.get();
    // A missing or hidden tutorial counts as step -1, which matches no cue and so turns every
    // highlight off.
    const int step = shown && shown->gameObject().activeInHierarchy() ? shown->currStep : -1;
    if (step != shownStep_) {
        shownStep_ = step;
        StepShown();
    }
    if (step < 0 || step >= static_cast<int>(cues.size())) return;
    // The flag keeps NextStep from being called again each frame until currStep changes and
    // StepShown clears it.
    if (!advanced_ && Done(cues[static_cast<std::size_t>(step)].awaits)) {
        advanced_ = true;
        tutorial->NextStep();
    }
}

void TutorialGuide::StepShown() {
    advanced_ = false;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        if (cues[i].highlight) cues[i].highlight->SetActive(static_cast<int>(i) == shownStep_);
    }
    const Counts now = CountPresence();
    ambassadorsThen_ = now.ambassadors;
    operationsThen_ = now.operations;
    shipsThen_ = now.ships;
}

bool TutorialGuide::Done(Awaits awaits) const {
    switch (awaits) {
        case Awaits::Nothing:
            return false;
        case Awaits::LandSelected:
            return RegionHandler::instance &&
                   dynamic_cast<Land*>(RegionHandler::instance->SelectedRegion()) != nullptr;
        // With two ambassadors present when the step appeared, a count of three completes it.
        case Awaits::AmbassadorHired:
            return CountPresence().ambassadors > ambassadorsThen_;
        case Awaits::OperationStarted:
            return CountPresence().operations > operationsThen_;
        case Awaits::ShipBought:
            return CountPresence().ships > shipsThen_;
    }
    return false;
}

// Runs after the Update calls, so movement made there is already in the target's rectangle.
void HighlightFrame::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    const RectTransform* over = target.get();
    if (!rect || !over) return;
    const float scale = RectTransform::uiScale();
    if (scale <= 0.0f) return;
    const Rect area = over->rect();
    rect->pivot = {0.0f, 0.0f};
    // Size is in canvas units, position in screen pixels. At scale 2 with margin 6, a target 200
    // pixels wide gives 100 + 12 = 112 units, or 224 pixels, starting 12 pixels to its left.
    rect->sizeDelta = {area.width / scale + 2.0f * margin, area.height / scale + 2.0f * margin};
    rect->SetScreenPosition({area.x - margin * scale, area.y - margin * scale});
}

}  // namespace GameView
