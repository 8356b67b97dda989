#pragma once

#include "progress/in_field_profit_loss.h"

// The mission ledger lives as long as the process, so one test's mission
// results would reach the next test's companies: each test that loads the
// map starts from a ledger with every entry at 0. Only the memory is reset,
// so it needs no engine; each test's engine brings a store of its own.
inline void ResetMissionLedger() {
    for (auto& entry : InFieldProfitLoss::companyPLInField) entry.second = 0;
}
