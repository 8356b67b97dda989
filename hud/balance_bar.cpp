/*
 * Copies the bank balance into a slider, once at start and again on each BalanceUpdated event.
 */
#include "hud/balance_bar.h"

#include "management/company.h"
#include "platform/ui.h"

namespace Brinora {

void BalanceBar::Start() {
    if (!missing_.Check(static_cast<bool>(company), *this, "company")) return;
    company->BalanceUpdated.AddListener(this, &BalanceBar::UpdateBalance);
    // The event reports later changes only, so the opening balance is set here.
    UpdateBalance();
}

void BalanceBar::UpdateBalance() {
    if (!company || !missing_.Check(static_cast<bool>(bar), *this, "bar")) return;
    bar->SetValue(static_cast<float>(company->bankBalance()));
}

}  // namespace Brinora
