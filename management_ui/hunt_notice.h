#pragma once

#include "platform/component.h"
#include "platform/ref.h"

class Ocean;
class Text;

namespace GameView {

// A notice on the map while the rival hunts anywhere: which ocean and how long
// the hunt has left, so a hunt is not missed while the player looks at a land.
// A tap shows that ocean in the panels (and leaves it shown if it already is:
// a second tap on an ocean would clear the selection).
class HuntNotice : public Component {
public:
    Ref<GameObject> notice;  // shown while a hunt runs; holds the button
    Ref<Text> body;          // "{ocean}: {time} left" of the hunt shown

    void LateUpdate() override;
    // The button's listener.
    void ShowHuntedOcean();

private:
    // The running hunt with the most time left, or none.
    static Ocean* HuntToShow();

    Ref<Ocean> shown_;
};

}  // namespace GameView
