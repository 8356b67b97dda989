#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui.h"

#include <string>

class Text;

namespace GameView {

// The countdown on the low-balance message: a player who has run out of money
// gets free coins at fixed real-time intervals. The last grant is stored under
// "FreeCoins", so the wait goes on while the game is closed; the countdown only
// runs while the message is shown.
class LowBalanceGuide : public Component {
public:
    // Shows the time to the next grant as hours:minutes:seconds.
    Ref<Text> remainingTimeTxt;
    // Where the granted coins float in, once the doors are open again: the money counter.
    Ref<RectTransform> coinsShownAt;
    // Pixels at UI scale 1 under the counter the coins appear, clear of the bar it sits in.
    float coinsDrop = 0.0f;
    // Seconds between two grants; set in the scene.
    int FreeCoinsInterval = 0;
    // Seconds until the next grant; 0 or less means due now.
    float RemainingTime = 0.0f;

    void Start() override;
    void Update() override;

    // "h:m:s" with no leading zeros; the hours wrap at 24 and days are not shown.
    static std::string FormatRemaining(float seconds);
    // Seconds the doors take to close over the message and open again.
    static constexpr float kDoorsSeconds = 1.0f;
};

}  // namespace GameView
