#include "management/land.h"

#include "frontend/localization_manager.h"
#include "management/map_feedback.h"
#include "management/mngmnt_game_handler.h"
#include "management/region_handler.h"
#include "online/lb_manager.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "progress/global_functions.h"

#include <algorithm>
#include <cmath>

namespace {

// Display names of the running operations, looked up once: they keep the
// language the game had when a land first needed them.
const std::string& FundsString() {
    static const std::string text = LocalizationManager::Localize("Funds");
    return text;
}
const std::string& AwarenessString() {
    static const std::string text = LocalizationManager::Localize("Awareness");
    return text;
}
const std::string& ProtestString() {
    static const std::string text = LocalizationManager::Localize("Protest");
    return text;
}

// A figure times a fraction, cut to a whole non-negative number.
std::uint32_t Share(int figure, float fraction) {
    const float product = static_cast<float>(figure) * fraction;
    return product > 0.0f ? static_cast<std::uint32_t>(product) : 0u;
}

void RefreshPanels() {
    if (RegionHandler::instance) RegionHandler::instance->regionSlctdCB.Raise();
}

}  // namespace

Land::Land() { stats.emplace_back(LocalizationManager::Localize("Consumers"), 0); }

void Land::CreateAssetAction() {
    Ref<Land> self(this);
    buyAssetAction = RegionAction(LocalizationManager::Localize("Hire Ambassador"),
                                  static_cast<int>(branchCost), [self] {
                                      if (self) self->BuyAsset();
                                  });
}

void Land::Start() {
    StartRegion();
    const int index = regionIndex();
    if (ZOV* rival = MngmntGameHandler::Rival(); ZOVPresence && rival) {
        rival->RegisterMarket(*this);
    }
    Prefs& store = Prefs::Current();
    const auto key = [index](const char* prefix) { return prefix + std::to_string(index); };
    consumers().SetStatValue(store.GetInt(key("Consumers"), startConsumerAmt));
    stats.resize(1);
    stats.emplace_back(LocalizationManager::Localize("People Against Whaling"),
                       store.GetInt(key("Against"), startAgnstWhling));
    stats.emplace_back(LocalizationManager::Localize("Ignorant People"),
                       store.GetInt(key("Ignorant"), startIgnrntPpl));
    stats.emplace_back(LocalizationManager::Localize("Pressure On Govt."),
                       store.GetInt(key("Pressure"), 0));

    Ref<Land> self(this);
    actions.emplace_back(LocalizationManager::Localize("Raise Funds"), fundRaising.price, [self] {
        if (self) self->RaiseFunds();
    });
    actions.emplace_back(LocalizationManager::Localize("Awareness Campaign"), awarenessCmpn.price,
                         [self] {
                             if (self) self->StartAwarenessCampaign();
                         });
    if (!ZOVDemolished) {
        actions.emplace_back(LocalizationManager::Localize("Call Protest"), protest.price, [self] {
            if (self) self->CallProtest();
        });
    }

    // Resume an operation that ran while the scene was away, with the real time that passed.
    const std::string running = GlobalFunctions::GetLastOperation(index);
    if (const OperationVar* operation = FindOperation(running)) {
        currOperation.name = running == "Funds"       ? FundsString()
                             : running == "Awareness" ? AwarenessString()
                                                      : ProtestString();
        remainingSeconds = std::trunc(static_cast<float>(operation->time) -
                                      GlobalFunctions::GetOvelaOpTime(index));
        currOperation.operationTime = operation->time;
        StartRoutine(running, RunOperation(running));
    } else {
        remainingSeconds = 0.0f;
        currOperation.name.clear();
    }
}

const Region::OperationVar* Land::FindOperation(const std::string& identifier) const {
    if (identifier == "Funds") return &fundRaising;
    if (identifier == "Awareness") return &awarenessCmpn;
    if (identifier == "Protest") return &protest;
    return nullptr;
}

std::optional<std::vector<RegionAction>> Land::GetOptions() {
    if (!ovelaPresence) return std::vector<RegionAction>{buyAssetAction};
    if (remainingSeconds <= 0.0f) return actions;
    return std::nullopt;
}

void Land::BuyAsset() {
    if (!MngmntGameHandler::PlayerCanAfford(branchCost)) {
        MapFeedback::ShowLowBalance();
        return;
    }
    Region::BuyAsset();
    MngmntGameHandler::PlayerCompany()->TakeLoss(branchCost);
}

bool Land::TryStart(const OperationVar& operation) {
    if (!MngmntGameHandler::PlayerCanAfford(operation.price)) {
        MapFeedback::ShowLowBalance();
        return false;
    }
    remainingSeconds = static_cast<float>(operation.time);
    currOperation.operationTime = operation.time;
    return true;
}

void Land::RaiseFunds() {
    if (!TryStart(fundRaising)) return;
    StartOperation("Funds");
    MngmntGameHandler::PlayerCompany()->TakeLoss(static_cast<std::uint32_t>(fundRaising.price));
}

void Land::StartAwarenessCampaign() {
    if (!TryStart(awarenessCmpn)) return;
    StartOperation("Awareness");
    MngmntGameHandler::PlayerCompany()->TakeLoss(static_cast<std::uint32_t>(awarenessCmpn.price));
}

void Land::CallProtest() {
    if (!TryStart(protest)) return;
    StartOperation("Protest");
    MngmntGameHandler::PlayerCompany()->TakeLoss(static_cast<std::uint32_t>(protest.price));
}

void Land::StartOperation(const char* identifier) {
    currOperation.name = LocalizationManager::Localize(identifier);
    GlobalFunctions::SetLastOperation(identifier, regionIndex());
    StartRoutine(identifier, RunOperation(identifier));
    operationStarted.Raise();
}

Routine Land::RunOperation(std::string identifier) {
    while (remainingSeconds > 0.0f) {
        co_await NextFrame();
        remainingSeconds -= Time::deltaTime();
    }
    ApplyEffect(identifier);
    GlobalFunctions::SetLastOperation("", regionIndex());
}

void Land::CancelOperations() {
    for (const char* identifier : {"Funds", "Awareness", "Protest"}) StopRoutine(identifier);
    GlobalFunctions::SetLastOperation("", regionIndex());
    remainingSeconds = 0.0f;
}

void Land::ApplyEffect(const std::string& identifier) {
    if (identifier == "Funds") Funds();
    if (identifier == "Awareness") Awareness();
    if (identifier == "Protest") Protest();
}

void Land::Funds() {
    const auto factor =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(startAgnstWhling) * 10u);
    const std::int64_t product = static_cast<std::int64_t>(branchCost) * factor;
    const float scaled = static_cast<float>(product) * 0.003f;
    const std::uint32_t profit = scaled > 0.0f ? static_cast<std::uint32_t>(scaled) : 0u;
    FloatGain(FundsString(), profit);
    if (Company* ovela = MngmntGameHandler::PlayerCompany()) ovela->TakeProfit(profit);
    // Like the other effects, so a panel showing this land's progress returns to its
    // actions even when the countdown stopped at exactly 0.
    RefreshPanels();
}

void Land::Awareness() {
    const std::uint32_t gained = Share(stats[kIgnorant].StatValue(), Random::Range(0.2f, 0.5f));
    const std::uint32_t converted = Share(consumers().StatValue(), Random::Range(0.1f, 0.2f));
    stats[kAgainst].SetStatValue(stats[kAgainst].StatValue() +
                                 static_cast<int>(gained + converted));
    StoreStat(kAgainst, "Against");
    stats[kIgnorant].SetStatValue(stats[kIgnorant].StatValue() - static_cast<int>(gained));
    StoreStat(kIgnorant, "Ignorant");
    consumers().SetStatValue(consumers().StatValue() - static_cast<int>(converted));
    StoreStat(kConsumers, "Consumers");
    FloatGain(AwarenessString(), gained);
    RefreshPanels();
}

void Land::Protest() {
    const float drawn = static_cast<float>(stats[kAgainst].StatValue()) * Random::Range(0.5f, 0.8f);
    const int added = static_cast<int>(drawn);
    RegionStat& pressure = stats[kPressure];
    pressure.SetStatValue(pressure.StatValue() + added);
    if (pressure.StatValue() >= 100) {
        DemolishZOV();
        if (actions.size() > 2) actions.erase(actions.begin() + 2);
        Prefs& store = Prefs::Current();
        store.SetInt("Gems", store.GetInt("Gems", 0) + protest.price);
        GlobalFunctions::AddTotalZOROBanScore(protest.price);
        // The ban board ranks bans per hour played, so the rate is brought up to date first.
        GlobalFunctions::SetZOROBanTimeScore();
        LBManager::Instance().PostScoreToZOROBanned();
        MapFeedback::ShowBanned();
    }
    StoreStat(kPressure, "Pressure");
    FloatGain(LocalizationManager::Localize("Pressure"), added);
    RefreshPanels();
}

void Land::StartZOVMarketing() {
    if (stats.size() <= kIgnorant) return;  // not started yet: no figures to move
    const std::uint32_t moved = Share(stats[kIgnorant].StatValue(), Random::Range(0.01f, 0.02f));
    stats[kIgnorant].SetStatValue(
        std::clamp(stats[kIgnorant].StatValue() - static_cast<int>(moved), 0, 100));
    StoreStat(kIgnorant, "Ignorant");
    consumers().SetStatValue(std::clamp(consumers().StatValue() + static_cast<int>(moved), 0, 100));
    StoreStat(kConsumers, "Consumers");
    MapFeedback::FloatLoss(*this, AwarenessString(), moved);
}

void Land::StoreStat(Stat stat, const char* prefix) {
    Prefs::Current().SetInt(prefix + std::to_string(regionIndex()), stats[stat].StatValue());
}

void Land::FloatGain(const std::string& operation, std::int64_t amount) {
    MapFeedback::FloatGain(*this, operation, amount);
}
