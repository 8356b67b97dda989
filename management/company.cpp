#include "management/company.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_transaction.h"
#include "progress/in_field_profit_loss.h"

void Company::Awake() {
    bankBalance_ = Prefs::Current().GetInt(companyName, startingBankBal);
    // Ledger entries are cleared as they are applied, in one transaction with
    // the new balance: loading the map again, or after a kill, books the same
    // mission neither twice nor in part.
    PrefsTransaction applying(Prefs::Current());
    TakeLoss(static_cast<std::uint32_t>(InFieldProfitLoss::GetLoss(companyName)));
    InFieldProfitLoss::SetLoss(companyName, 0);
    TakeProfit(static_cast<std::uint32_t>(InFieldProfitLoss::GetProfit(companyName)));
    InFieldProfitLoss::SetProfit(companyName, 0);
    applying.Commit();
}

void Company::TakeLoss(std::uint32_t loss) {
    Log::Debug(companyName, " takes ", loss, " loss");
    ChangeBalance(static_cast<std::uint32_t>(bankBalance_) - loss);
}

void Company::TakeProfit(std::uint32_t profit) {
    Log::Debug(companyName, " takes ", profit, " profit");
    ChangeBalance(static_cast<std::uint32_t>(bankBalance_) + profit);
}

// Unsigned arithmetic wraps where signed would overflow; the bits are then read
// back as the signed balance.
void Company::ChangeBalance(std::uint32_t newBits) {
    bankBalance_ = static_cast<std::int32_t>(newBits);
    BalanceUpdated.Raise();
    Prefs::Current().SetInt(companyName, bankBalance_);
}
