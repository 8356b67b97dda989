#include "progress/in_field_profit_loss.h"

#include "platform/prefs.h"
#include "progress/mission_receipt.h"
#include "progress/store_keys.h"

namespace {

// The ledger's own keys: a company's name followed by one of the suffixes, and
// the rival's hunted whales.
constexpr std::string_view kLoss = "Loss";
constexpr std::string_view kProfit = "Profit";
constexpr const char* kWhalesHunted = "ZOVWhalesHunted";

std::string EntryKey(std::string_view companyName, std::string_view suffix) {
    return std::string(companyName).append(suffix);
}

std::string StoredKey(const std::string& entry) {
    return std::string(StoreKeys::LedgerEntryPrefix).append(entry);
}

// What the progress store holds for an entry: what a mission booked and the
// map has not applied yet, or 0.
int StoredMoney(const std::string& entry) { return Prefs::Current().GetInt(StoredKey(entry), 0); }

}  // namespace

int InFieldProfitLoss::GetLoss(std::string_view companyName) {
    return GetMoney(EntryKey(companyName, kLoss));
}

int InFieldProfitLoss::GetProfit(std::string_view companyName) {
    return GetMoney(EntryKey(companyName, kProfit));
}

void InFieldProfitLoss::SetLoss(std::string_view companyName, int loss) {
    SetMoney(EntryKey(companyName, kLoss), loss);
}

void InFieldProfitLoss::SetProfit(std::string_view companyName, int profit) {
    SetMoney(EntryKey(companyName, kProfit), profit);
}

int InFieldProfitLoss::GetWhalesHunted() { return GetMoney(kWhalesHunted); }

void InFieldProfitLoss::SetWhalesHunted(int value) { SetMoney(kWhalesHunted, value); }

void InFieldProfitLoss::CountWhalesHunted(int number) {
    SetValue(kWhalesHunted, GetWhalesHunted() + number);
}

void InFieldProfitLoss::RecordMissionResult(int damage, int treated, int lost) {
    SetLoss(StoreKeys::ZOV, damage);
    const MissionReceipt receipt = MissionReceipt::Of(damage, treated, lost, GlobalVals::kNoOcean);
    SetProfit(StoreKeys::Ovela, receipt.whalesTreated + receipt.damageShare);
    SetLoss(StoreKeys::Ovela, receipt.whalesLostCost);
    // The count the mission kept in memory, booked with the money.
    SetWhalesHunted(GetWhalesHunted());
}

void InFieldProfitLoss::Initialize() {
    // emplace keeps anything already written straight into the public map. A
    // fresh process starts from what an earlier one booked and never applied.
    for (const char* company : {StoreKeys::Ovela, StoreKeys::ZOV}) {
        for (std::string_view suffix : {kLoss, kProfit}) {
            std::string entry = EntryKey(company, suffix);
            const int stored = StoredMoney(entry);
            companyPLInField.emplace(std::move(entry), stored);
        }
    }
    companyPLInField.emplace(kWhalesHunted, StoredMoney(kWhalesHunted));
    initialized = true;
}

int InFieldProfitLoss::GetValue(const std::string& key) {
    if (!initialized) Initialize();
    const auto found = companyPLInField.find(key);
    return found == companyPLInField.end() ? 0 : found->second;
}

int InFieldProfitLoss::GetMoney(const std::string& key) {
    if (!initialized) Initialize();
    const auto found = companyPLInField.find(key);
    return found == companyPLInField.end() ? StoredMoney(key) : found->second;
}

void InFieldProfitLoss::SetMoney(const std::string& key, int value) {
    SetValue(key, value);
    Prefs::Current().SetInt(StoredKey(key), value);
}

void InFieldProfitLoss::SetValue(const std::string& key, int value) {
    if (!initialized) Initialize();
    companyPLInField.insert_or_assign(key, value);
}
