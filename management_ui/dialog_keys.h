#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

#include <vector>

namespace GameView {

// The keyboard's way out of the map's dialogs: Esc ("Cancel") closes the
// topmost dialog or menu shown, and on the bare map opens the options. Enter
// ("Submit") presses the focused button, which starts on each dialog's
// confirming button (its main action). Keys do nothing while the doors
// move, as taps do.
class DialogKeys : public Component {
public:
    struct Dialog {
        Ref<GameObject> shown;  // the dialog while it is shown
        Ref<Button> confirm;    // where the focus starts; may be absent
        Ref<Button> close;      // pressed by Esc; absent: Esc leaves the dialog up
    };
    // Topmost first: the first one shown is the one the keys act on.
    std::vector<Dialog> dialogs;

    // The confirming buttons become their dialogs' main actions.
    void Awake() override;
    void Update() override;

private:
    const Dialog* Topmost() const;
};

}  // namespace GameView
