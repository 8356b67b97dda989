#pragma once

#include "platform/component.h"
#include "platform/missing_wiring.h"
#include "platform/ref.h"

class Text;

namespace GameView {

// The HUD's count of the whalers the player still has to deal with: those at
// sea and those the spawner is still to bring in. It changes its text only
// when the count does.
class WhalersLeft : public Component {
public:
    Ref<Text> count;  // the number shown

    void Update() override;

    // What is shown for `present` whalers and `toCome` more: never below 0.
    static int Shown(int present, int toCome);

private:
    MissingWiring missing_;
    int shown_ = -1;  // the number on screen; -1 before the first
};

}  // namespace GameView
