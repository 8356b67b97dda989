#pragma once

#include "platform/component.h"
#include "platform/ref.h"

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
    // Seconds between two grants; set in the scene.
    int FreeCoinsInterval = 0;
    // Seconds until the next grant; 0 or less means due now.
    float RemainingTime = 0.0f;

    void Start() override;
    void Update() override;

    // "h:m:s" with no leading zeros; the hours wrap at 24 and days are not shown.
    static std::string FormatRemaining(float seconds);
};

}  // namespace GameView
