#pragma once

#include "platform/component.h"
#include "platform/ref.h"
class Land;
class Slider;
class Text;
#include "management/land.h"
#include "management_ui/message_body.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace GameView {

class MainButtonsView;

// The progress of the player's operation in the selected land, shown in place
// of the action buttons: its name, a bar that fills over its duration, the
// time left, and a cancel button. Cancelling loses the price, so the button
// first asks; the question's Stop cancels. When the operation ends (its
// remaining time falls below 0) or is cancelled, the action buttons come
// back, rebuilt.
class OperationProgressView : public Component {
public:
    // The action panel to return to.
    Ref<MainButtonsView> OperationButtons;
    Ref<Text> operationName;
    // Filled from 0 to the operation's duration, in seconds.
    Ref<Slider> slider;
    // "{time} left", the time as a clock shows it.
    Ref<MessageBody> timeLeft;
    // The question before a cancel, over the progress; "{operation}" is its name.
    Ref<GameObject> cancelQuestion;
    Ref<MessageBody> cancelQuestionText;
    // The land whose operation is shown; absent until the first ShowProgress.
    // Kept while hidden, read only while shown.
    Ref<Land> slctdLand;

    void Start() override;
    void Update() override;

    void ShowProgress();
    void HideProgress();
    // For the panel's cancel button: asks whether to stop, and what it costs.
    void AskToCancel();
    // For the question's "Keep going".
    void KeepRunning();
    // For the question's "Stop": stops the operation without refund.
    void CancelOperation();

private:
    void BackToButtons();
    void ShowElapsed(const Land& land);
};

}  // namespace GameView
