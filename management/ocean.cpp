/*
 * Runs an ocean of the map from its start-up to the launch of a mission. Start restores the whale
 * count and prepares the statistic and the paid action; StartWhaling then puts up a marker and
 * leaves the Whaling routine to count down, take the whales and remove the marker. The marker
 * doubles as the hunt's state: GetOptions and TakeControl both go by whether it exists. Changes to
 * the hunt raise the region handler's selection event, so that an open panel asks for the options
 * again.
 */
#include "management/ocean.h"

#include "frontend/localization_manager.h"
#include "frontend/text_fill.h"
#include "frontend/text_keys.h"
#include "management/map_feedback.h"
#include "management/mngmnt_game_handler.h"
#include "management/region_handler.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "progress/global_functions.h"
#include "progress/global_vals.h"

#include <algorithm>
#include <string>

void Ocean::CreateAssetAction() {
    Ref<Ocean> self(this);
    buyAssetAction =
        RegionAction(LocalizationManager::Localize(TextKeys::BuyShip), shipPrice, [self] {
            if (self) self->BuyAsset();
        });
}

// StartRegion comes first because it restores the presence flags, and ZOVPresence is read right
// after it. A negative stored count means that none is stored, so the scene's own value stays.
void Ocean::Start() {
    StartRegion();
    if (ZOV* rival = MngmntGameHandler::Rival(); ZOVPresence && rival) {
        rival->RegisterWhalingSpot(*this);
    }
    const int stored = GlobalFunctions::GetWhalePopulation(regionIndex());
    if (stored >= 0) WhalePopulation = stored;
    stats.clear();
    // Must stay the first statistic: Whaling writes the new count to stats[0].
    stats.emplace_back(LocalizationManager::Localize(TextKeys::WhalePopulation), WhalePopulation);
    Ref<Ocean> self(this);
    actions.emplace_back(LocalizationManager::Localize(TextKeys::ProtectWhales), kTakeControlPrice,
                         [self] {
                             if (self) self->TakeControl();
                         });
    // Take removes the receipt from the store, so an ocean that finds another's must put it back.
    // This way the oceans may start in any order.
    if (std::optional<MissionReceipt> receipt = MissionReceipt::Take()) {
        if (receipt->ocean == regionIndex()) {
            StartRoutine("MissionReceipt", FloatReceipt(*receipt));
        } else {
            MissionReceipt::Keep(*receipt);  // another ocean's: it floats its own
        }
    }
}

// Takes the receipt by value: the routine outlives Start, whose local copy is gone by the first
// wait.
Routine Ocean::FloatReceipt(MissionReceipt receipt) {
    // The doors take about a second to open on the map's load.
    constexpr float kAfterDoors = 1.2f;
    constexpr float kBetweenLines = 0.9f;
    co_await Seconds(kAfterDoors);
    const std::pair<const char*, int> lines[] = {
        {TextKeys::EntryPaid, -receipt.entryPaid},
        {TextKeys::LostWhalesCost, -receipt.whalesLostCost},
        {TextKeys::DamageShare, receipt.damageShare},
        {TextKeys::TreatedWhalesPay, receipt.whalesTreated},
    };
    // The sign picks the direction: an entryPaid of 50 becomes -50 and floats as a loss of 50.
    // Zero lines are skipped without a pause.
    for (const auto& [key, change] : lines) {
        if (change == 0) continue;
        const std::string caption = LocalizationManager::Localize(key);
        if (change > 0) {
            MapFeedback::FloatGain(*this, caption, change);
        } else {
            MapFeedback::FloatLoss(*this, caption, -change);
        }
        co_await Seconds(kBetweenLines);
    }
}

// Without a ship only the purchase is offered. With one, the actions appear only during a hunt;
// otherwise the result is empty.
std::optional<std::vector<RegionAction>> Ocean::GetOptions() {
    if (!ovelaPresence) return std::vector<RegionAction>{buyAssetAction};
    if (HuntRunning()) return actions;
    return std::nullopt;
}

void Ocean::BuyAsset() {
    if (!MngmntGameHandler::PlayerCanAfford(shipPrice)) {
        MapFeedback::ShowLowBalance();
        return;
    }
    // PlayerCanAfford is false without a player company, so the pointer used below is not null
    // here.
    Region::BuyAsset();
    MngmntGameHandler::PlayerCompany()->TakeLoss(static_cast<std::uint32_t>(shipPrice));
}

bool Ocean::StartWhaling() {
    if (ZOVDemolished || WhalePopulation < 2 || HuntRunning()) return false;
    // Set before the event below is raised, since HuntRunning, and with it GetOptions, depends on
    // the marker.
    whalingIndicator = MapFeedback::CreateWhalingIndicator(*this);
    huntElapsed_ = 0.0f;
    StartRoutine("Whaling", Whaling());
    // A panel showing this ocean offers "Protect Whales" at once: a player
    // waiting on the ocean must not have to tap it again, which deselects it.
    if (RegionHandler::instance && RegionHandler::instance->SelectedRegion() == this)
        RegionHandler::instance->regionSlctdCB.Raise();
    return true;
}

Routine Ocean::Whaling() {
    huntElapsed_ = 0.0f;
    co_await NextFrame();
    for (;;) {
        huntElapsed_ += Time::deltaTime();
        if (huntElapsed_ >= kHuntSeconds) break;
        co_await NextFrame();
    }
    // The fraction is dropped, so a draw of 2.7 takes 2 whales. The clamp keeps the catch within
    // the population, even if that was lowered during the hunt.
    const float drawn =
        std::clamp(Random::Range(1.0f, 3.0f), 0.0f, static_cast<float>(WhalePopulation));
    const int hunted = static_cast<int>(drawn);
    WhalePopulation -= hunted;
    GlobalFunctions::ChangeWhalePopulation(regionIndex(), WhalePopulation);
    // The panel lists the statistic, not the field: both say the same from now on.
    if (!stats.empty()) stats[0].SetStatValue(WhalePopulation);
    if (ZOV* rival = MngmntGameHandler::Rival()) rival->IncreaseProductReserves(hunted);
    // The caption names the whales in the form their number takes.
    const std::string caught = std::to_string(hunted);
    MapFeedback::FloatLoss(*this,
                           TextFill::Filled(LocalizationManager::Localize(TextKeys::WhalesHunted),
                                            {{"count", caught}}),
                           hunted);
    if (GameObject* indicator = whalingIndicator.get())
        MapFeedback::EndWhalingIndicator(*indicator);
    // Needed before the event: the score layer keeps its marker for reuse, so ending it need not
    // empty this reference, and the panel would still see a hunt.
    whalingIndicator.Reset();
    // A panel showing this ocean shows the new count and drops "Protect Whales".
    if (RegionHandler::instance && RegionHandler::instance->SelectedRegion() == this)
        RegionHandler::instance->regionSlctdCB.Raise();
}

void Ocean::TakeControl() {
    if (!HuntRunning()) {
        // The hunt ended while the panel showed the action: rebuild it without.
        if (RegionHandler::instance) RegionHandler::instance->regionSlctdCB.Raise();
        return;
    }
    // Build scenes that are not oceans are subtracted: 12 scenes with 4 others leave 8 missions.
    const int missions =
        SceneManager::sceneCountInBuildSettings() - GlobalVals::totalNonOceanScenes;
    if (missions < 1) {
        // No mission in this build: refuse before taking the money.
        Log::Warning("No ocean mission is in this build; \"Protect Whales\" does nothing.");
        return;
    }
    if (!MngmntGameHandler::PlayerCanAfford(kTakeControlPrice)) {
        MapFeedback::ShowLowBalance();
        return;
    }
    MngmntGameHandler::PlayerCompany()->TakeLoss(kTakeControlPrice);
    int mission = GlobalFunctions::GetProgress();
    // With 8 missions, a progress of 3 loads "Ocean 3", while 9 is past the last one and a random
    // mission is drawn instead.
    if (mission > missions) mission = Random::Range(1, missions + 1);
    GlobalVals::LastWhaledOcean = regionIndex();
    SceneManager::LoadScene("Ocean " + std::to_string(mission));
}
