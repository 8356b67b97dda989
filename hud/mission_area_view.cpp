#include "hud/mission_area_view.h"

#include "hud/mission_readout.h"
#include "platform/game_object.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace GameView {

int MissionAreaView::ShownSeconds(float secondsLeft) {
    return std::max(0, static_cast<int>(std::ceil(secondsLeft)));
}

void MissionAreaView::Start() {
    ShowWarning(false);
    area = MissionArea::instance;
    if (!missing_.Check(static_cast<bool>(area), *this, "MissionArea instance")) return;
    area->playerLeftArea.AddListener(this, &MissionAreaView::AreaLeft);
    area->playerEnteredArea.AddListener(this, &MissionAreaView::AreaReentered);
    // A ship that starts outside is reported as the area starts, which may be
    // before this view listens: take the state as it stands.
    if (area->playerOutside) AreaLeft();
}

namespace {

// A decided mission has its result on screen: the countdown has nothing left to say.
bool MissionDecided() { return GameManager::instance && GameManager::instance->decided(); }

}  // namespace

void MissionAreaView::AreaLeft() {
    if (MissionDecided()) return;
    outOfArea = true;
    ShowWarning(true);
}

void MissionAreaView::AreaReentered() {
    outOfArea = false;
    ShowWarning(false);
}

void MissionAreaView::ShowWarning(bool shown) {
    if (missing_.Check(static_cast<bool>(returnMsg), *this, "returnMsg"))
        returnMsg->SetActive(shown);
}

void MissionAreaView::Update() {
    if (!outOfArea) return;
    if (MissionDecided()) {
        AreaReentered();
        return;
    }
    if (!area || !missing_.Check(static_cast<bool>(timeLeft), *this, "timeLeft")) return;
    const int seconds = ShownSeconds(area->timeCntr);
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    timeLeft->text = std::to_string(seconds);  // a few digits: within the string's own buffer
}

}  // namespace GameView
