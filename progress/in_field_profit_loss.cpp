#include "progress/in_field_profit_loss.h"

namespace {

std::string EntryKey(std::string_view companyName, std::string_view suffix) {
    return std::string(companyName).append(suffix);
}

}  // namespace

int InFieldProfitLoss::GetLoss(std::string_view companyName) {
    return GetValue(EntryKey(companyName, "Loss"));
}

int InFieldProfitLoss::GetProfit(std::string_view companyName) {
    return GetValue(EntryKey(companyName, "Profit"));
}

void InFieldProfitLoss::SetLoss(std::string_view companyName, int loss) {
    SetValue(EntryKey(companyName, "Loss"), loss);
}

void InFieldProfitLoss::SetProfit(std::string_view companyName, int profit) {
    SetValue(EntryKey(companyName, "Profit"), profit);
}

int InFieldProfitLoss::GetWhalesHunted() { return GetValue("ZOVWhalesHunted"); }

void InFieldProfitLoss::SetWhalesHunted(int value) { SetValue("ZOVWhalesHunted", value); }

void InFieldProfitLoss::RecordMissionResult(int damage, int treated, int lost) {
    SetLoss("ZOV", damage);
    // In single precision on purpose: large damages would round differently in double.
    const auto damageShare = static_cast<int>(static_cast<float>(damage) * 0.2f);
    SetProfit("Ovela", treated + damageShare);
    SetLoss("Ovela", lost * 50);
}

void InFieldProfitLoss::Initialize() {
    // emplace keeps anything already written straight into the public map.
    for (const char* key :
         {"OvelaLoss", "OvelaProfit", "ZOVLoss", "ZOVProfit", "ZOVWhalesHunted"}) {
        companyPLInField.emplace(key, 0);
    }
    initialized = true;
}

int InFieldProfitLoss::GetValue(const std::string& key) {
    if (!initialized) Initialize();
    const auto found = companyPLInField.find(key);
    return found == companyPLInField.end() ? 0 : found->second;
}

void InFieldProfitLoss::SetValue(const std::string& key, int value) {
    if (!initialized) Initialize();
    companyPLInField.insert_or_assign(key, value);
}
