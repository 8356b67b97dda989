/*
 * Copies the selected land's countdown to the bar and the text each frame, and gives way to the
 * action buttons when it ends. ShowProgress has to come first, as it picks the land the other
 * methods read. An ending or a cancel brings the buttons back; losing the selection only hides the
 * panel.
 */
#include "management_ui/operation_progress_view.h"

#include "management/land.h"
#include "management/region_handler.h"
#include "management_ui/duration_text.h"
#include "management_ui/main_buttons_view.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace GameView {

void OperationProgressView::Start() {
    if (RegionHandler::instance) {
        RegionHandler::instance->regionUnSlctdCB.AddListener(this,
                                                             &OperationProgressView::HideProgress);
    }
}

void OperationProgressView::Update() {
    Land* land = slctdLand.get();
    if (!land) return;
    ShowElapsed(*land);
    // Exactly 0 is what a cancel leaves, and CancelOperation switches back itself.
    if (land->remainingSeconds < 0.0f) BackToButtons();
}

void OperationProgressView::ShowProgress() {
    Region* region = RegionHandler::instance ? RegionHandler::instance->SelectedRegion() : nullptr;
    // No selection, or a region that is not a Land, gives null here: the earlier land is dropped
    // and Update does nothing.
    slctdLand = dynamic_cast<Land*>(region);
    Land* land = slctdLand.get();
    if (!land) return;
    // Closes a question left open from an earlier showing, since HideProgress does not.
    KeepRunning();
    if (operationName) operationName->text = land->currOperation.name;
    // Set before ShowElapsed, which subtracts from this maximum: 60 seconds with 45 left puts the
    // bar at 15.
    if (slider) slider->SetMaxValue(static_cast<float>(land->currOperation.operationTime));
    // Right at once rather than from the next frame: a resumed operation opens
    // on its true progress.
    ShowElapsed(*land);
}

void OperationProgressView::HideProgress() { gameObject().SetActive(false); }

void OperationProgressView::AskToCancel() {
    const Land* land = slctdLand.get();
    if (!land || !cancelQuestion) {
        CancelOperation();  // nothing to ask with: do as the button says
        return;
    }
    if (cancelQuestionText) cancelQuestionText->Fill({{"operation", land->currOperation.name}});
    cancelQuestion->SetActive(true);
}

void OperationProgressView::KeepRunning() {
    if (cancelQuestion) cancelQuestion->SetActive(false);
}

void OperationProgressView::CancelOperation() {
    KeepRunning();
    // Stopped before the buttons return, since a land still running an operation would get this
    // panel again.
    if (Land* land = slctdLand.get()) land->CancelOperations();
    BackToButtons();
}

void OperationProgressView::BackToButtons() {
    gameObject().SetActive(false);
    if (MainButtonsView* buttons = OperationButtons.get()) {
        buttons->gameObject().SetActive(true);
        buttons->RegionSelected();
    }
}

void OperationProgressView::ShowElapsed(const Land& land) {
    if (slider) slider->SetValue(slider->maxValue() - land.remainingSeconds);
    if (timeLeft) timeLeft->Fill({{"time", DurationText(land.remainingSeconds)}});
}

}  // namespace GameView
