#pragma once

#include "progress/in_field_profit_loss.h"

// The mission ledger lives as long as the process, so one test's mission
// results would reach the next test's companies: each test that loads the
// map starts from a ledger with every entry at 0.
inline void ResetMissionLedger() {
    InFieldProfitLoss::RecordMissionResult(0, 0, 0);
    InFieldProfitLoss::SetProfit("ZOV", 0);
    InFieldProfitLoss::SetWhalesHunted(0);
}
