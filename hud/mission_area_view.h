#pragma once

#include "platform/component.h"
#include "platform/missing_wiring.h"
#include "platform/ref.h"

class GameObject;
class MissionArea;
class Text;

namespace GameView {

// The out-of-area warning: a panel shown while the player's ship is outside
// the mission area, counting the whole seconds of grace left. It never shows
// a number below 0 (the area's counter keeps falling while the mission fails)
// and goes for good once the mission is decided.
class MissionAreaView : public Component {
public:
    Ref<GameObject> returnMsg;  // the warning panel
    Ref<Text> timeLeft;         // the seconds left
    Ref<MissionArea> area;      // found on set-up
    bool outOfArea = false;

    void AreaLeft();
    void AreaReentered();

    void Start() override;
    void Update() override;

    // The whole seconds shown for `secondsLeft` of grace: rounded up, never below 0.
    static int ShownSeconds(float secondsLeft);

private:
    void ShowWarning(bool shown);

    MissingWiring missing_;
    int shownSeconds_ = -1;  // the number on screen; -1 before the first
};

}  // namespace GameView
