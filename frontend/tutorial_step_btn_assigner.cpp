/*
 * Hands a button made at run time to the step on the same object, by polling.
 */
#include "frontend/tutorial_step_btn_assigner.h"

#include "frontend/tutorial_step.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"

void TutorialStepBtnAssigner::Update() {
    if (!step_) step_ = GetComponent<TutorialStep>();
    TutorialStep* step = step_.get();
    const Transform* parent = BtnParent.get();
    if (!step || step->okBtn || !parent) return;
    // The child count is read every frame, so an index past the children built so far simply
    // waits.
    if (index < 0 || index >= parent->childCount()) return;
    if (Button* button = parent->GetChild(index)->gameObject().GetComponent<Button>()) {
        step->okBtn = button;
    }
}
