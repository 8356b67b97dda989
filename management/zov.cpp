#include "management/zov.h"

#include "management/land.h"
#include "management/ocean.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_transaction.h"
#include "progress/global_functions.h"
#include "progress/in_field_profit_loss.h"

#include <cstdint>

void ZOV::Awake() {
    // The balance, the stock and the ledger they take in: one transaction.
    PrefsTransaction applying(Prefs::Current());
    Company::Awake();
    fishing.remainingTime = fishing.Interval - GlobalFunctions::GetRemainingFishingTime();
    marketing.remainingTime = marketing.Interval - GlobalFunctions::GetRemainingMarketingTime();
    newBranchCreation.remainingTime =
        newBranchCreation.Interval - GlobalFunctions::GetRemainingBranchTime();
    newWhlingSpot.remainingTime =
        newWhlingSpot.Interval - GlobalFunctions::GetRemainingNewSpotTime();
    monthTick.remainingTime = monthTick.Interval - GlobalFunctions::GetRemainingMnthTime();
    whaleReserves = GlobalFunctions::GetWhaleReserves();
    // The whales the last mission's whalers carried off, taken into the stock
    // once: the entry is cleared, or every later map load would add them again.
    IncreaseProductReserves(InFieldProfitLoss::GetWhalesHunted());
    InFieldProfitLoss::SetWhalesHunted(0);
    applying.Commit();
}

void ZOV::RegisterMarket(Land& land) { branches.emplace_back(land); }

void ZOV::RegisterWhalingSpot(Ocean& spot) { whalingZones.emplace_back(spot); }

void ZOV::IncreaseProductReserves(int increment) {
    Log::Debug(companyName, " whale reserves were ", whaleReserves);
    // Unsigned, because signed overflow would be undefined behaviour.
    const std::uint32_t added =
        static_cast<std::uint32_t>(increment) * static_cast<std::uint32_t>(ProductsPerWhale);
    whaleReserves = static_cast<std::int32_t>(static_cast<std::uint32_t>(whaleReserves) + added);
    Log::Debug(companyName, " whale reserves are now ", whaleReserves);
    GlobalFunctions::SetWhaleReserves(whaleReserves);
}
