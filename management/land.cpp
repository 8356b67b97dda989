#include "management/land.h"

#include "frontend/localization_manager.h"
#include "frontend/text_keys.h"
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
#include "progress/store_keys.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Where each statistic is stored, in the order of the statistics.
constexpr std::array kStatKeys{StoreKeys::Consumers, StoreKeys::Against, StoreKeys::Ignorant,
                               StoreKeys::Pressure};

// A figure times a fraction, cut to a whole non-negative number.
std::uint32_t Share(int figure, float fraction) {
    const float product = static_cast<float>(figure) * fraction;
    return product > 0.0f ? static_cast<std::uint32_t>(product) : 0u;
}

void RefreshPanels() {
    if (RegionHandler::instance) RegionHandler::instance->regionSlctdCB.Raise();
}

}  // namespace

// One row per operation, in the order of Operation.
struct Land::OperationRow {
    Operation operation;
    // Stored while the operation runs, and the name of its routine. Saves hold
    // these exact words: never change one.
    const char* identifier;
    const char* nameKey;       // the running operation's name on the panel and over the map
    const char* actionKey;     // the button that starts it
    OperationVar Land::*cost;  // price and duration, set per land
    void (Land::*effect)();    // applied when the time is up
};

const Land::OperationRow& Land::RowOf(Operation operation) {
    static constexpr std::array<OperationRow, kOperations.size()> kRows{{
        {Operation::RaiseFunds, "Funds", TextKeys::Funds, TextKeys::RaiseFunds, &Land::fundRaising,
         &Land::Funds},
        {Operation::AwarenessCampaign, "Awareness", TextKeys::Awareness,
         TextKeys::AwarenessCampaign, &Land::awarenessCmpn, &Land::Awareness},
        {Operation::Protest, "Protest", TextKeys::Protest, TextKeys::CallProtest, &Land::protest,
         &Land::Protest},
    }};
    static_assert([] {
        for (std::size_t i = 0; i < kRows.size(); ++i)
            if (static_cast<std::size_t>(kRows[i].operation) != i) return false;
        return true;
    }());
    return kRows[static_cast<std::size_t>(operation)];
}

std::optional<Land::Operation> Land::FindOperation(std::string_view identifier) {
    for (Operation operation : kOperations) {
        if (RowOf(operation).identifier == identifier) return operation;
    }
    return std::nullopt;
}

// Looked up once per operation: a name keeps the language the game had when a
// land first needed it.
const std::string& Land::RememberedName(Operation operation) {
    static std::array<std::optional<std::string>, kOperations.size()> names;
    std::optional<std::string>& name = names[static_cast<std::size_t>(operation)];
    if (!name) name = LocalizationManager::Localize(RowOf(operation).nameKey);
    return *name;
}

Land::Land() { stats.emplace_back(LocalizationManager::Localize(TextKeys::Consumers), 0); }

void Land::CreateAssetAction() {
    Ref<Land> self(this);
    buyAssetAction = RegionAction(LocalizationManager::Localize(TextKeys::HireAmbassador),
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
    const auto stored = [index](Stat stat, int fallback) {
        return Prefs::Current().GetInt(kStatKeys[stat].For(index), fallback);
    };
    consumers().SetStatValue(stored(kConsumers, startConsumerAmt));
    stats.resize(1);
    stats.emplace_back(LocalizationManager::Localize(TextKeys::PeopleAgainstWhaling),
                       stored(kAgainst, startAgnstWhling));
    stats.emplace_back(LocalizationManager::Localize(TextKeys::IgnorantPeople),
                       stored(kIgnorant, startIgnrntPpl));
    stats.emplace_back(LocalizationManager::Localize(TextKeys::PressureOnGovt),
                       stored(kPressure, 0));

    Ref<Land> self(this);
    for (Operation operation : kOperations) {
        // There is nothing left to protest against once the rival is banned.
        if (operation == Operation::Protest && ZOVDemolished) continue;
        const OperationRow& row = RowOf(operation);
        const OperationVar& cost = this->*row.cost;
        RegionAction& action = actions.emplace_back(LocalizationManager::Localize(row.actionKey),
                                                    cost.price, [self, operation] {
                                                        if (self) self->StartOperation(operation);
                                                    });
        RegionAction::Outlook outlook{cost.time, std::nullopt};
        // Only fund raising pays a sum known beforehand; the others draw their share.
        if (operation == Operation::RaiseFunds) outlook.gain = FundsProfit();
        action.SetOutlook(outlook);
    }

    // Resume an operation that ran while the scene was away, with the real time that passed.
    if (const std::optional<Operation> running =
            FindOperation(GlobalFunctions::GetLastOperation(index))) {
        const OperationRow& row = RowOf(*running);
        const int duration = (this->*row.cost).time;
        currOperation.name = RememberedName(*running);
        remainingSeconds = StoredRemainingSeconds();
        currOperation.operationTime = duration;
        StartRoutine(row.identifier, RunOperation(*running));
    } else {
        remainingSeconds = 0.0f;
        currOperation.name.clear();
    }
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

void Land::StartOperation(Operation operation) {
    const OperationRow& row = RowOf(operation);
    const OperationVar& cost = this->*row.cost;
    if (!MngmntGameHandler::PlayerCanAfford(cost.price)) {
        MapFeedback::ShowLowBalance();
        return;
    }
    remainingSeconds = static_cast<float>(cost.time);
    currOperation.operationTime = cost.time;
    currOperation.name = LocalizationManager::Localize(row.nameKey);
    GlobalFunctions::SetLastOperation(row.identifier, regionIndex());
    // An operation of no length has its effect here, before the price is taken.
    StartRoutine(row.identifier, RunOperation(operation));
    operationStarted.Raise();
    MngmntGameHandler::PlayerCompany()->TakeLoss(static_cast<std::uint32_t>(cost.price));
}

Routine Land::RunOperation(Operation operation) {
    while (remainingSeconds > 0.0f) {
        co_await NextFrame();
        remainingSeconds -= Time::deltaTime();
    }
    (this->*RowOf(operation).effect)();
    GlobalFunctions::SetLastOperation("", regionIndex());
}

void Land::CancelOperations() {
    for (Operation operation : kOperations) StopRoutine(RowOf(operation).identifier);
    GlobalFunctions::SetLastOperation("", regionIndex());
    remainingSeconds = 0.0f;
}

std::uint32_t Land::FundsProfit() const {
    const auto factor =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(startAgnstWhling) * 10u);
    const std::int64_t product = static_cast<std::int64_t>(branchCost) * factor;
    const float scaled = static_cast<float>(product) * 0.003f;
    return scaled > 0.0f ? static_cast<std::uint32_t>(scaled) : 0u;
}

void Land::Funds() {
    const std::uint32_t profit = FundsProfit();
    FloatGain(RememberedName(Operation::RaiseFunds), profit);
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
    StoreStat(kAgainst);
    stats[kIgnorant].SetStatValue(stats[kIgnorant].StatValue() - static_cast<int>(gained));
    StoreStat(kIgnorant);
    consumers().SetStatValue(consumers().StatValue() - static_cast<int>(converted));
    StoreStat(kConsumers);
    FloatGain(RememberedName(Operation::AwarenessCampaign), gained);
    RefreshPanels();
}

void Land::Protest() {
    const float drawn = static_cast<float>(stats[kAgainst].StatValue()) * Random::Range(0.5f, 0.8f);
    const int added = static_cast<int>(drawn);
    RegionStat& pressure = stats[kPressure];
    pressure.SetStatValue(pressure.StatValue() + added);
    if (pressure.StatValue() >= 100) {
        DemolishZOV();
        // The protest's button goes with the rival; it is the last of the actions.
        const auto protestAction = static_cast<std::size_t>(Operation::Protest);
        if (actions.size() > protestAction) actions.erase(actions.begin() + protestAction);
        Prefs& store = Prefs::Current();
        store.SetInt(StoreKeys::Gems, store.GetInt(StoreKeys::Gems, 0) + protest.price);
        GlobalFunctions::AddTotalZOROBanScore(protest.price);
        // The ban board ranks bans per hour played, so the rate is brought up to date first.
        GlobalFunctions::SetZOROBanTimeScore();
        LBManager::Instance().PostScoreToZOROBanned();
        MapFeedback::ShowBanned(*this, protest.price);
    }
    StoreStat(kPressure);
    FloatGain(LocalizationManager::Localize(TextKeys::Pressure), added);
    RefreshPanels();
}

void Land::StartZOVMarketing() {
    if (stats.size() <= kIgnorant) return;  // not started yet: no figures to move
    const std::uint32_t moved = Share(stats[kIgnorant].StatValue(), Random::Range(0.01f, 0.02f));
    stats[kIgnorant].SetStatValue(
        std::clamp(stats[kIgnorant].StatValue() - static_cast<int>(moved), 0, 100));
    StoreStat(kIgnorant);
    consumers().SetStatValue(std::clamp(consumers().StatValue() + static_cast<int>(moved), 0, 100));
    StoreStat(kConsumers);
    // A land with few undecided people has no one to move: nothing to show.
    if (moved > 0)
        MapFeedback::FloatLoss(*this, RememberedName(Operation::AwarenessCampaign), moved);
}

void Land::StoreStat(Stat stat) {
    Prefs::Current().SetInt(kStatKeys[stat].For(regionIndex()), stats[stat].StatValue());
}

void Land::FloatGain(const std::string& operation, std::int64_t amount) {
    MapFeedback::FloatGain(*this, operation, amount);
}

float Land::StoredRemainingSeconds() const {
    const std::optional<Operation> running =
        FindOperation(GlobalFunctions::GetLastOperation(regionIndex()));
    if (!running) return 0.0f;
    const int duration = (this->*RowOf(*running).cost).time;
    return std::trunc(static_cast<float>(duration) -
                      GlobalFunctions::GetOvelaOpTime(regionIndex()));
}
