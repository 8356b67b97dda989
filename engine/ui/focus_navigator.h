#pragma once

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui.h"

#include <vector>

// The keyboard's and the pad's way through a screen: one button holds the
// focus, the menu directions move it to the nearest button that way, "Next"
// to the following one in reading order (top row first, left to right),
// and "Submit" clicks it. Only buttons a tap at their middle would reach are
// candidates, so nothing hidden, disabled or under a dialog's cover is ever
// focused. The ring shows from the first key that moves or presses, and hides
// again when the pointer is used.
class FocusNavigator {
public:
    // Once a frame, after the pointer's presses: reads the latched menu buttons.
    void Step();
    // The pointer pressed: the ring hides, the focus stays for the next key.
    void PointerUsed() { shown_ = false; }

    // The focused button while its ring shows, else nullptr.
    const Button* shownFocus() const;
    Button* focus() const { return focus_.get(); }

    // The buttons that can take the focus now, in reading order.
    const std::vector<Button*>& Candidates();

private:
    enum class Move { Up, Down, Left, Right, Next };

    void Settle();
    void Go(Move move);

    Ref<Button> focus_;
    bool shown_ = false;
    std::vector<Button*> candidates_;  // kept, so a steady frame allocates nothing
};

// Where a button is on screen, for the focus: the middle of its drawn shape.
Vector2 FocusCentre(const Button& button);
