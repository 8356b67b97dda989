/*
 * Each Cancel press has at most one effect: it clicks the close button of the first active dialog
 * in the list or, when none is active, toggles the main menu's options.
 */
#include "management_ui/dialog_keys.h"

#include "management_ui/main_menu.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/ui.h"

namespace GameView {

namespace {

void Press(const Ref<Button>& button) {
    if (button && button->IsInteractable()) button->onClick.Raise();
}

}  // namespace

const DialogKeys::Dialog* DialogKeys::Topmost() const {
    for (const Dialog& dialog : dialogs) {
        if (dialog.shown && dialog.shown->activeInHierarchy()) return &dialog;
    }
    return nullptr;
}

void DialogKeys::Update() {
    if (!Input::GetButtonDown(InputNames::Cancel)) return;
    MainMenu* menu = MainMenu::instance.get();
    // An active cover swallows the key before any dialog is looked up.
    if (menu && menu->OneClickCover && menu->OneClickCover->activeSelf()) return;
    const Dialog* top = Topmost();
    if (top) {
        // A dialog without a usable close button still takes the key, so the options never open
        // over it.
        Press(top->close);
    } else if (menu) {
        menu->ToggleOptionsBar();  // opens the options on the bare map, closes them again
    }
}

void DialogKeys::Awake() {
    for (const Dialog& dialog : dialogs) {
        if (dialog.confirm) dialog.confirm->mainAction = true;
    }
}

}  // namespace GameView
