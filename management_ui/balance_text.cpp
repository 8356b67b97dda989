/*
 * Writes the company's balance into a label at start and again on each BalanceUpdated, until the
 * component is destroyed.
 */
#include "management_ui/balance_text.h"

#include "management/company.h"
#include "platform/log.h"
#include "platform/ui.h"

#include <string>

void BalanceText::Start() {
    if (!company) {
        Log::Warning("BalanceText \"", name(), "\" has no company to show.");
        return;
    }
    company->BalanceUpdated.AddListener(this, &BalanceText::UpdateBalance);
    // Shows the balance held now, without waiting for the first event.
    UpdateBalance();
}

void BalanceText::OnDestroy() {
    if (company) company->BalanceUpdated.RemoveListener(this, &BalanceText::UpdateBalance);
}

void BalanceText::UpdateBalance() {
    if (txt && company) txt->text = std::to_string(company->bankBalance());
}
