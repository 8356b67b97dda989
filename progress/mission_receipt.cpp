/*
 * Turns a mission's scores into money lines and holds at most one receipt, a newer one replacing
 * it.
 */
#include "progress/mission_receipt.h"

namespace {

std::optional<MissionReceipt> pending;

}  // namespace

MissionReceipt MissionReceipt::Of(int damage, int treated, int lost, int ocean) {
    // Damage 99 with 2 lost gives a share of 19 (19.8 cut towards zero) and a cost of 100.
    MissionReceipt receipt;
    receipt.ocean = ocean;
    receipt.entryPaid = ocean == GlobalVals::kNoOcean ? 0 : kEntryPrice;
    receipt.whalesLostCost = lost * kPricePerWhaleLost;
    // In single precision on purpose: large damages would round differently in double.
    receipt.damageShare = static_cast<int>(static_cast<float>(damage) * 0.2f);
    receipt.whalesTreated = treated;
    return receipt;
}

void MissionReceipt::Keep(const MissionReceipt& receipt) { pending = receipt; }

std::optional<MissionReceipt> MissionReceipt::Take() {
    // Copied before the reset, so a second call returns nothing until another Keep.
    std::optional<MissionReceipt> taken = pending;
    pending.reset();
    return taken;
}
