#pragma once

#include "management_ui/message_body.h"
#include "platform/event.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <array>

// The rival's progress toward its win (GlobalVals::ZOVWinBankBalance) in the
// top bar: "ZOV 23% to win" over the rival's balance bar (which follows the
// balance by itself), following every change of its balance.
// When the balance first passes a half, three quarters and nine tenths of the
// win, a warning drops over the map for a few seconds (a tap closes it); the
// highest share warned about is stored, so a warning is given once per game,
// also when the share was passed while the game was closed.
class RivalMeter : public Component {
public:
    // Shares of the win, in percent, that bring a warning.
    static constexpr std::array kWarnAt{50, 75, 90};

    Ref<MessageBody> label;        // "{percent}"
    Ref<GameObject> warning;       // hidden until a share is passed
    Ref<MessageBody> warningText;  // "{percent}", "{balance}", "{goal}"
    float warningSeconds = 8.0f;   // long enough to read two lines twice

    void Start() override;
    void Update() override;

    // The rival's balance as a whole percentage of its win, 0 to 100.
    static int PercentOfWin(int balance);

private:
    void Refresh();

    ScopedListener<> balanceChanged_;
    float warningLeft_ = 0.0f;
    int shownPercent_ = -1;  // the share the caption holds; -1 before the first
};
