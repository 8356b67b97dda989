#include "management_ui/balance_view.h"

#include "platform/game_object.h"
#include "platform/ui.h"

namespace GameView {

namespace {
// 2^31: one more than the highest balance a company can hold.
constexpr float kBarMaximum = 2147483648.0f;
}  // namespace

void BalanceView::Start() {
    slider = GetComponent<Slider>();
    if (slider) slider->SetMaxValue(kBarMaximum);
}

void BalanceView::OnBalanceChanged(int balance) { Balance = balance; }

}  // namespace GameView
